/*
 * Works out an item's derived values on demand. Name and description are localised once and cached
 * in the item; the icon asks for the inventory service afresh on each call.
 */
#include "economy/items/item.h"

#include <cmath>

#include "core/base/find_in_scenes.h"
#include "core/base/kinematics/real_time_text.h"
#include "economy/items/inventory_service.h"
#include "engine/core/log/log.h"
#include "engine/ui/strings.h"
#include "framework/services/service_locator.h"

namespace game {

// Needs a body although it is pure, because each derived destructor calls it.
Item::~Item() = default;

const std::string& Item::name() {
  if (m_name.empty()) m_name = engine::ui::Strings::Get(m_data.id + "Name");
  return m_name;
}

const std::string& Item::description() {
  if (m_description.empty()) m_description = engine::ui::Strings::Get(m_data.id + "Description");
  return m_description;
}

InventoryService* Item::inventory() {
  if (ServiceLocator* locator = ServiceLocator::Get())
    return dynamic_cast<InventoryService*>(locator->GetService<IInventoryService>().Get());
  engine::Log::Warning(RealTimeText() + " Could not find ServiceLocator. Using slow Find method instead.");
  return FindInScenes<InventoryService>();
}

IconLoaderPtr Item::icon() const {
  InventoryService* service = inventory();
  return service != nullptr ? service->GetIcon(id()) : nullptr;
}

std::int32_t Item::salePrice() const {
  // The half is taken in double so that it survives until the rounding: 7 gives 3.5, then 4.
  return static_cast<std::int32_t>(std::ceil(static_cast<double>(m_data.coinCost) * 0.5));
}

}  // namespace game
