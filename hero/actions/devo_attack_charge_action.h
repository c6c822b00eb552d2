#pragma once

#include "engine/core/math/vec2.h"
#include "engine/fsm/value.h"
#include "hero/actions/quib_movement_action.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Holding Devo charges the devolution blast: the hero stands still and the world pauses around him
/// (the game clock stops, the hero's actions go on) for the charge clip's length on engine time. Letting
/// go sends "cancel"; a full charge finishes into the blast. Leaving, or the machine stopping, lifts the
/// pause only while it is still the charge's own, so a menu or room pause raised meanwhile survives.
class DevoAttackChargeAction final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;
  void OnMachineStopped() override;

  float elapsedTime = 0.0f;
  engine::fsm::FsmString m_devoChargeClipName;
  std::string m_desription = "FINISHED if charge suceeded. 'cancel' if cancelled.";

private:
  void EndCharge();

  engine::Vec2 m_savedVelocity{};
  float m_totalTime = 0.0f;
  bool m_charging = false;   // entered and not yet cleaned up
};

/// What the two blasts share: the form change, then the clip, the blast effect and the area attack
/// around the hero whether or not the change was refused, and the action finishes on entry.
void BlastAndChangeForm(QuibMovementAction& action, const engine::fsm::FsmString& clip, bool up);

/// Drops one form (when the smaller one fits; never below the first) and blasts around the hero, even
/// when the drop is refused; finishes on entry.
class DevoAttackBlastAction final : public QuibMovementAction {
public:
  static constexpr float _devoBlastLength = 0.36f;

  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  float elapsedTime = 0.0f;
  engine::fsm::FsmString m_devoBlastClipName;
};

/// Rises one form (when the larger one fits and the highest allowed form is not reached) with the same
/// blast, even when the rise is refused; finishes on entry. Level scripts reach it by a story event.
class EvolveBlastAction final : public QuibMovementAction {
public:
  static constexpr float _devoBlastLength = 0.36f;

  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  float elapsedTime = 0.0f;
  engine::fsm::FsmString m_devoBlastClipName;
};

}  // namespace game
