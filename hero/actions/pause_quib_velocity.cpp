/*
 * Saves the hero's position and velocity on entry and stops him, then uses the saved values to put
 * him back on exit.
 */
#include "hero/actions/pause_quib_velocity.h"

#include "core/controllers/base_controller.h"

namespace game {

void PauseQuibVelocity::OnEnter() {
  if (const BaseController* c = HeroController()) m_startPosition = c->position();
  m_savedVelocity = velocity();
  SetVelocity({0.0f, 0.0f});
  Finish();
}

void PauseQuibVelocity::OnExit() {
  if (BaseController* c = HeroController()) c->SetPosition(m_startPosition);
  // An unset flag counts as false, so the saved velocity returns.
  const bool remove = !m_removeVelocity.IsNone() && m_removeVelocity.Get();
  SetVelocity(remove ? engine::Vec2{} : m_savedVelocity);
}

}  // namespace game
