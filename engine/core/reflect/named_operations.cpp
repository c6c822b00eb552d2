/*
 * Keeps a table of operations under a class and a name, and runs them on components. A lookup asks
 * once, for the type it is given, and does not go on to base classes.
 */
#include "engine/core/reflect/named_operations.h"

#include "engine/core/log/log.h"

namespace engine {

void NamedOperations::Add(std::type_index type, std::string name, Entry entry) {
  auto key = std::make_pair(type, std::move(name));
  // Tested before the key is moved into the table, since the error message still needs the name.
  if (m_table.count(key) != 0) {
    Log::Error("operation '" + key.second + "' registered twice for one class; the first is kept");
    return;
  }
  m_table.emplace(std::move(key), std::move(entry));
}

const NamedOperations::Entry* NamedOperations::Find(std::type_index type, std::string_view name) const {
  auto it = m_table.find(KeyView(type, name));
  return it == m_table.end() ? nullptr : &it->second;
}

bool NamedOperations::Invoke(Component& target, std::type_index type, std::string_view name,
                             const OperationArgument& arg) const {
  const Entry* e = Find(type, name);
  // False means that no such operation was found; it says nothing about how a found one went.
  if (e == nullptr) return false;
  e->invoke(target, arg);
  return true;
}

const NamedOperations::Entry* FindOperation(const TypeRegistry& registry, std::type_index type, std::string_view name) {
  const NamedOperations* table = registry.FindExtension<NamedOperations>();
  // A registry without the table and a table without the operation both give null.
  return table != nullptr ? table->Find(type, name) : nullptr;
}

}  // namespace engine
