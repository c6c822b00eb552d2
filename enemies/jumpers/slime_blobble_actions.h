#pragma once

#include "enemies/core/npc_action.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"
#include "engine/fsm/value.h"

namespace engine {
class FieldSink;
class Transform;
}  // namespace engine

namespace game {

// The hop cycle of the slime blobble and of the jumping enemies: idle, anticipation, rising, apex,
// falling and landing, each finishing into the next. The jump's numbers travel between the states in the
// machine variables "initialJumpVelocity", "jumpVelocity", "idleDuration" and "intervalDuration". These
// actions integrate only the vertical gravity, on the engine's frame time.

/// Base of the slime actions: the puddle the slime leaves where it first stood.
class SlimeBlobbleAction : public NpcAction {
public:
  /// The last "SlimePuddle" under the enemy's parent, moved out of the enemy to stay where it lies;
  /// looked for once. None for an editor-only enemy.
  engine::Transform* slimePuddle();

private:
  engine::Ref<engine::SceneObject> m_slimePuddle;
  bool m_lookedForPuddle = false;
};

/// The jump values both init actions write: a `JumpingNpc`'s own values replace the fields first.
class JumpingNpcInitAction : public SlimeBlobbleAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmFloat jumpHeight{6.0f};
  engine::fsm::FsmFloat jumpDelay{1.0f};
  engine::fsm::FsmFloat jumpInterval{1.0f};
  engine::fsm::FsmFloat jumpHorizontalDistance{0.0f};

protected:
  void WriteJumpValues();
};

/// As the jumping enemy's init, after giving each "slimeBody" bone a harmful detector (one per bone,
/// however often the state is entered).
class SlimeBlobbleInitAction final : public JumpingNpcInitAction {
public:
  void OnEnter() override;
};

/// Stands still for "idleDuration" and then sends `m_transition`; without a transition it finishes at once.
class SlimeBlobbleIdleAction final : public SlimeBlobbleAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmEvent m_transition;
  float m_totalTime = 0.0f;
  float m_elapsedTime = 0.0f;
};

/// Plays "jumpAnticipation" through once.
class SlimeBlobbleJumpAnticipationAction final : public SlimeBlobbleAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;

  float m_totalTime = 0.0f;
  float m_elapsedTime = 0.0f;
};

/// Rises from "initialJumpVelocity" until the climb is spent or a ceiling stops it.
class SlimeBlobbleJumpAction final : public SlimeBlobbleAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;

  engine::Vec2 m_velocity{};
};

/// Keeps falling through the "jumpApex" clip.
class SlimeBlobbleJumpApexAction final : public SlimeBlobbleAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;

  float m_totalTime = 0.0f;
  float m_elapsedTime = 0.0f;
  engine::Vec2 m_velocity{};
};

/// Falls until it lands on ground, or, for a jumping enemy, back at its take-off height.
class SlimeBlobbleFallAction final : public SlimeBlobbleAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;

  engine::Vec2 m_velocity{};
};

/// Plays "land" through once, or finishes at once when the art has no such clip.
class SlimeBlobbleLandAction final : public SlimeBlobbleAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;

  float m_totalTime = 0.0f;
  float m_elapsedTime = 0.0f;
};

/// Flashes red, takes the puddle and the body's detectors away and finishes; the death completes when
/// the state is left.
class SlimeBlobbleDeathAction final : public SlimeBlobbleAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void OnExit() override;

private:
  bool m_completed = false;
};

}  // namespace game
