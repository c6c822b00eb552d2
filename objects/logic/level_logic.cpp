/*
 * Keeps the test for empty ids and the raise together in one call.
 */
#include "objects/logic/level_logic.h"

#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"

namespace game {

bool RaiseId(const std::string& id) {
  if (!IsId(id)) return false;
  EventBus::instance().Raise(IdEvent(id));
  return true;
}

}  // namespace game
