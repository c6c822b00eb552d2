#pragma once

#include "hero/actions/quib_movement_action.h"

namespace game {

/// The hero dying: he stops, plays "die" and the shared death sound, falls on engine time with his
/// controller off, and after the clip and 1.5 s more completes his death (which revives him) and
/// finishes.
class DeathAction final : public QuibMovementAction {
public:
  static constexpr float _extraDeathTime = 1.5f;

  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;

private:
  float m_deathTotalTime = 0.0f;
  float m_elapsedTime = 0.0f;
};

/// Snaps the character onto the ground on its state's first frame, then finishes.
class GoToGroundAction final : public CharacterAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnUpdate() override;
};

/// Caches the current form's walk speed (a change of form alone keeps the old one), then finishes.
class UpdateMovementSpeedAction final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

}  // namespace game
