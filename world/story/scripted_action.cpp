/*
 * Supplies story actions with the inventory service and the event bus, looked up when an action
 * asks rather than when it is created.
 */
#include "world/story/scripted_action.h"

#include "core/base/i_inventory_service.h"
#include "framework/events/event_bus.h"
#include "framework/services/service_locator.h"

namespace game {

IInventoryService* ScriptedAction::inventory() {
  if (m_inventory.Get() == nullptr) {
    if (ServiceLocator* locator = ServiceLocator::Get()) m_inventory = locator->GetService<IInventoryService>();
  }
  return m_inventory.Get();
}

EventBus& ScriptedAction::eventBus() { return EventBus::instance(); }

}  // namespace game
