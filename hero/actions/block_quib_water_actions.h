#pragma once

#include <string>

#include "engine/fsm/value.h"
#include "framework/events/delegate.h"
#include "hero/actions/quib_movement_action.h"

namespace engine {
class FieldSink;
}

namespace game {

class QuibLevelChangeEvent;

/// Base of the first form's water states: he floats like a cork. Runs only at level 1 (else "level" and
/// done); while it runs it hears the hero's form changes (to the Bruiser "waterExit", to the Agile form
/// "level"), lets Jump hop him out near the surface and steps a gravity of its own, without ground or
/// ceiling correction, under the status-effect key "quib1h2o". The key and the listener are given back
/// on exit and when the machine stops, since a stopped machine runs no exit hook.
class BlockQuibWaterBaseAction : public QuibMovementAction, public Trackable {
public:
  static constexpr const char* _gravityModifierKey = "quib1h2o";
  static constexpr float maxVerticalVelocity = 25.0f;
  static constexpr float minVerticalVelocity = -10.0f;
  /// The height of the hop out of the water.
  static constexpr float JUMP_OUT_HEIGHT = 4.6285715f;

  void OnEnter() override;
  void DoUpdate() override;
  void DoFixedUpdate() override;
  void OnExit() override;
  void OnMachineStopped() override;

  virtual void CheckInput();
  void HandleQuibLevelChange(const QuibLevelChangeEvent& e);

  bool listening() const { return m_listening; }

protected:
  /// Sets the "quib1h2o" gravity term.
  void SetWaterGravity(float value);
  /// Whether the entry found the first form (the subclasses go on only then).
  bool entered() const { return m_entered; }

private:
  void StopListening();

  bool m_listening = false;
  bool m_entered = false;
};

/// The first form floating at the surface: pulled to just above it, sent down by the graph's event when
/// the water holds him deeper than 0.5.
class QuibWaterBobAction final : public BlockQuibWaterBaseAction {
public:
  static constexpr float TOO_DEEP = 0.5f;
  static constexpr float ABOVE_SURFACE = 0.2f;

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmString preBobClipName;
  engine::fsm::FsmString bobClipName;
  engine::fsm::FsmEvent gotCaughtTooDeepEvent;

  float targetY = 0.0f;
};

/// The first form idle in the water: the idle clip as on land; a held direction sends "walk".
class QuibWaterIdleAction final : public BlockQuibWaterBaseAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void CheckInput() override;
  void PlayOrQueueIdleAnimation();

  engine::fsm::FsmString m_idleClipName;
  engine::fsm::FsmArray<std::string> m_queueIfPlayingClips;
};

/// The first form walking in the water: he sinks a little, then rises back to the bob.
class QuibWaterWalkAction final : public BlockQuibWaterBaseAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoFixedUpdate() override;
  void OnBobEvent();

  engine::fsm::FsmString m_idleClipName;
  engine::fsm::FsmEvent bobEvent;
};

}  // namespace game
