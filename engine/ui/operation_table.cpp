/*
 * Stores callable component methods by class and name, and finds them again through the table held
 * in the type registry.
 */
#include "engine/ui/operation_table.h"

#include "engine/core/log/log.h"

namespace engine::ui {

void OperationTable::Add(const std::type_info& type, std::string name, Operation operation) {
  auto key = std::make_pair(std::string(type.name()), std::move(name));
  if (m_operations.count(key) != 0) {
    Log::Error("operation '" + key.second + "' registered twice for one class; the first is kept");
    return;
  }
  m_operations.emplace(std::move(key), std::move(operation));
}

const Operation* OperationTable::Find(const std::type_info& type, std::string_view name) const {
  auto it = m_operations.find(std::make_pair(std::string(type.name()), std::string(name)));
  // Map nodes do not move when others are added, so the pointer stays good while the table lives.
  return it == m_operations.end() ? nullptr : &it->second;
}

const Operation* FindOperation(const TypeRegistry& registry, const std::type_info& type, std::string_view name) {
  const OperationTable* table = registry.FindExtension<OperationTable>();
  // A registry without a table reads the same as an unknown name: null.
  return table != nullptr ? table->Find(type, name) : nullptr;
}

}  // namespace engine::ui
