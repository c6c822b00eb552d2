#pragma once

#include "enemies/core/npc_action.h"

namespace game {

/// Plays the idle clip and finishes as soon as the goboom sees the hero.
class GoboomWaitForPlayerAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmString m_idleClipName;
};

/// Flies straight at the hero at its sheet speed, no gravity, and sends "explode" on every frame once its
/// sheet's `deathDelay` has passed in this state.
class GoboomMovementAction final : public NpcAction {
public:
  static constexpr const char* _explodeEvent = "explode";

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;

  engine::fsm::FsmString m_walkClipName;
  float m_elapsedTime = 0.0f;
};

/// Struck: the goboom stops taking and dealing hits, and is batted away ("launch") by a horizontal blow of
/// a hero holding his weapon, or falls ("drop") from any other.
class GoboomGetHitAction final : public NpcAction {
public:
  static constexpr const char* _launchEvent = "launch";
  static constexpr const char* _dropEvent = "drop";

  void OnEnter() override;
};

/// Batted away from the hero, up and to the side, under gravity; it finishes at the first contact.
class GoboomLaunchAction final : public NpcAction {
public:
  static constexpr float _sideSpeed = 25.0f;
  static constexpr float _upSpeed = 10.0f;

  void OnEnter() override;
  void DoUpdate() override;
  void OnFixedUpdate() override;
  void OnExit() override;
};

/// Bursts: the explosion effect under the goboom, its blast against blocks, enemies and the hero, then its
/// death, which counts as the hero's kill.
class GoboomExplodeAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmObject m_explosionEffectTemplate;
};

}  // namespace game
