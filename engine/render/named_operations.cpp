/*
 * Finds a callable by its exact pair of class and name and runs it on a component, which must be
 * of that class because the registered wrapper static_casts to it.
 */
#include "engine/render/named_operations.h"

namespace engine {

const NamedOperations::Entry* NamedOperations::Find(std::type_index type, std::string_view name) const {
  auto it = m_table.find(std::pair<std::type_index, std::string>(type, std::string(name)));
  return it == m_table.end() ? nullptr : &it->second;
}

bool NamedOperations::Invoke(Component& target, std::type_index type, std::string_view name,
                             const OperationArgument& arg) const {
  const Entry* e = Find(type, name);
  if (e == nullptr) return false;
  e->invoke(target, arg);
  return true;
}

}  // namespace engine
