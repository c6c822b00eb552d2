/*
 * Turns a QuibDeathEvent into Finished for as long as the effect is entered. Finish only raises
 * the delegate and leaves the listener in place, so the holder still has to call Exit.
 */
#include "hero/status_effect.h"

#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"

namespace game {

void StatusEffect::Enter() {
  EventBus::instance().AddListener<QuibDeathEvent>(*this, &StatusEffect::HandleQuibDeath);
  OnEnter();
}

void StatusEffect::Exit() {
  EventBus::instance().RemoveListener<QuibDeathEvent>(*this, &StatusEffect::HandleQuibDeath);
  OnExit();
}

void StatusEffect::Finish() { Finished.Invoke(*this); }

void StatusEffect::HandleQuibDeath(const QuibDeathEvent& /*e*/) { Finish(); }

}  // namespace game
