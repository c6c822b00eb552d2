/*
 * Forwards the list model's service lookups to Item and EventBus, leaving the header with forward
 * declarations.
 */
#include "menus/items/item_list_model.h"

#include "economy/items/item.h"
#include "framework/events/event_bus.h"

namespace game {

InventoryService* ItemListModel::inventory() { return Item::inventory(); }

EventBus& ItemListModel::eventBus() { return EventBus::instance(); }

}  // namespace game
