#include "economy/items/item.h"

#include <cmath>

#include "engine/ui/strings.h"

namespace game {

Item::~Item() = default;

const std::string& Item::name() {
  if (m_name.empty()) m_name = engine::ui::Strings::Get(m_data.id + "Name");
  return m_name;
}

const std::string& Item::description() {
  if (m_description.empty()) m_description = engine::ui::Strings::Get(m_data.id + "Description");
  return m_description;
}

std::int32_t Item::salePrice() const {
  return static_cast<std::int32_t>(std::ceil(static_cast<double>(m_data.coinCost) * 0.5));
}

}  // namespace game
