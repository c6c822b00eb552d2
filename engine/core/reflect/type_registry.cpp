/*
 * Stores records of component, data asset and enum types and answers lookups by name or C++ type.
 * Each Add rejects a name already present, moves the record to the heap and indexes that one
 * pointer in a by-name and a by-type map. Records are never removed, so pointers from lookups stay
 * valid until the registry is destroyed. Registering a component also passes its execution order
 * to the current engine.
 */
#include "engine/core/reflect/type_registry.h"

#include "engine/core/engine.h"
#include "engine/core/log/log.h"

namespace engine {

// Compares names exactly, including case, and leaves `out` untouched when nothing matches.
bool EnumType::ValueOf(std::string_view valueName, std::int64_t& out) const {
  for (const auto& [n, v] : values)
    if (n == valueName) {
      out = v;
      return true;
    }
  return false;
}

const std::string* EnumType::NameOf(std::int64_t value) const {
  // With {"Left", 0} and {"Default", 0}, value 0 gives "Left". The returned pointer points into
  // `values`.
  for (const auto& [n, v] : values)
    if (v == value) return &n;
  return nullptr;
}

TypeRegistry::TypeRegistry() = default;

TypeRegistry::~TypeRegistry() {
  // Extensions are held as void*, so only the stored function can delete them with their real
  // type. The map is unordered, so no extension's destructor may rely on another extension still
  // existing.
  for (auto& [type, slot] : m_extensions) slot.destroy(slot.object);
  // Destroying a registry that is not current must leave the current one set; destroying the
  // current one must not leave a dangling pointer.
  if (s_current == this) s_current = nullptr;
}

void TypeRegistry::AddComponentType(std::string_view name, const std::type_info& type,
                                    std::unique_ptr<Component> (*create)(), void (*fields)(Component&, FieldSink&),
                                    HookMask hooks, int executionOrder) {
  ComponentType t;
  t.name = std::string(name);
  t.type = &type;
  t.create = create;
  t.fields = fields;
  t.hooks = hooks;
  t.executionOrder = executionOrder;
  Add(std::move(t));
}

void TypeRegistry::Add(ComponentType type) {
  // Checked before anything is stored, so a rejected duplicate changes neither the maps nor the
  // engine's execution order.
  if (m_componentsByName.count(type.name) != 0) {
    Log::Error("TypeRegistry: component name '" + type.name + "' is registered twice; keeping the first");
    return;
  }
  // The maps point at the heap record, so growth of the vector moves only the owning pointers and
  // leaves them valid. `type` is moved from here; use `t` afterwards.
  m_components.push_back(std::make_unique<ComponentType>(std::move(type)));
  const ComponentType* t = m_components.back().get();
  m_componentsByName.emplace(t->name, t);
  // If one class is added as "Door" with order 5 and then as "OldDoor" with order 0, both names
  // resolve, but lookups by class give "Door" and the engine keeps 5.
  const bool firstName = m_componentsByType.emplace(std::type_index(*t->type), t).second;   // aliases keep the first
  if (firstName)
    if (Engine* engine = Engine::CurrentOrNull()) engine->SetExecutionOrder(std::type_index(*t->type), t->executionOrder);
}

const TypeRegistry* TypeRegistry::Current() {
  if (s_current != nullptr) return s_current;
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? &engine->Service<TypeRegistry>() : nullptr;
}

void TypeRegistry::Add(DataAssetType type) {
  if (m_dataAssetsByName.count(type.name) != 0) {
    Log::Error("TypeRegistry: data asset name '" + type.name + "' is registered twice; keeping the first");
    return;
  }
  m_dataAssets.push_back(std::make_unique<DataAssetType>(std::move(type)));
  const DataAssetType* t = m_dataAssets.back().get();
  m_dataAssetsByName.emplace(t->name, t);
  // Does not overwrite: a second name for the same class is found by name only.
  m_dataAssetsByType.emplace(std::type_index(*t->type), t);
}

void TypeRegistry::Add(EnumType type) {
  if (m_enumsByName.count(type.name) != 0) {
    Log::Error("TypeRegistry: enum name '" + type.name + "' is registered twice; keeping the first");
    return;
  }
  m_enums.push_back(std::make_unique<EnumType>(std::move(type)));
  const EnumType* t = m_enums.back().get();
  m_enumsByName.emplace(t->name, t);
  m_enumsByType.emplace(std::type_index(*t->type), t);
}

const ComponentType* TypeRegistry::FindComponent(std::string_view name) const {
  // The map's transparent comparator lets the view be searched directly, without building a
  // string.
  auto it = m_componentsByName.find(name);
  return it == m_componentsByName.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::FindComponent(const std::type_info& type) const {
  auto it = m_componentsByType.find(std::type_index(type));
  return it == m_componentsByType.end() ? nullptr : it->second;
}

const DataAssetType* TypeRegistry::FindDataAsset(std::string_view name) const {
  auto it = m_dataAssetsByName.find(name);
  return it == m_dataAssetsByName.end() ? nullptr : it->second;
}

const DataAssetType* TypeRegistry::FindDataAsset(const std::type_info& type) const {
  auto it = m_dataAssetsByType.find(std::type_index(type));
  return it == m_dataAssetsByType.end() ? nullptr : it->second;
}

const EnumType* TypeRegistry::FindEnum(const std::type_info& type) const {
  auto it = m_enumsByType.find(std::type_index(type));
  return it == m_enumsByType.end() ? nullptr : it->second;
}

const std::string* TypeRegistry::ComponentName(const Component& component) const {
  // typeid on the reference yields the run-time class, so an unregistered subclass gives null even
  // when its base is registered.
  const ComponentType* t = FindComponent(typeid(component));
  return t != nullptr ? &t->name : nullptr;
}

int TypeRegistry::ExecutionOrder(const std::type_info& type) const {
  const ComponentType* t = FindComponent(type);
  return t != nullptr ? t->executionOrder : 0;
}

}  // namespace engine
