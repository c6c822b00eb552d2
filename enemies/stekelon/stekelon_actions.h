#pragma once

#include <string>

#include "enemies/core/npc_action.h"

namespace engine::bone {
class BoneRig;
}

namespace game {

/// Base of the Stekelon's actions: which way its current leg goes, and whether it has reached the end of
/// the floor or a wall that way.
class StekelonAction : public NpcAction {
public:
  /// Names of the machine's variables the Stekelon's actions share.
  static constexpr const char* _throwIntervalName = "throwInterval";
  static constexpr const char* _throwSpeedName = "throwSpeed";
  static constexpr const char* _hasShieldName = "hasShield";
  /// Appended to every clip the shielded kind plays while its shield is up.
  static constexpr const char* _shieldSuffix = "Shield";

  /// A wall, or no ground under the front edge, on the side it moves to.
  bool ReachedBoundary();
  /// `clip`, with the shield suffix while "hasShield" is true.
  std::string ClipFor(const std::string& clip);
  /// The machine's float `name`; 0 when it has none.
  float FloatVariable(const char* name);

  bool m_movingRight = false;
};

/// Writes the throw interval and speed the walk and the attack read into the machine, then finishes.
class StekelonInitAction final : public StekelonAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmFloat m_throwInterval = 3.0f;
  engine::fsm::FsmFloat m_throwSpeed = 6.0f;
};

/// Paces in short legs of random length and time, always facing the hero, and finishes when the throw
/// interval is up. The clip says whether it walks toward him or backs away.
class StekelonWalkAction final : public StekelonAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmString m_forwardsWalkClipName;
  engine::fsm::FsmString m_backwardsWalkClipName;

  float m_speed = 0.0f;
  float m_movementDistance = 0.0f;
  float m_movementInterval = 0.0f;
  float m_elapsedMovementTime = 0.0f;
  float m_previousXStartingPosition = 0.0f;
  float m_totalThrowTime = 0.0f;
  float m_elapsedThrowTime = 0.0f;

private:
  void NewLeg();
  void PlayWalkClip();
};

/// Throws at the hero when he is within 7 units: the attack clip plays and the throw leaves on its user
/// trigger "attack". Farther away it finishes at once.
class StekelonAttackAction final : public StekelonAction {
public:
  static constexpr float _squaredThrowRange = 49.0f;
  static constexpr const char* _throwTag = "attack";

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnExit() override;
  void OnMachineStopped() override;

  engine::fsm::FsmString m_attackAnimationName;
  engine::Ref<engine::bone::BoneRig> m_attackAnim;

private:
  void Throw();
  void Unsubscribe();

  std::string m_key;
};

}  // namespace game
