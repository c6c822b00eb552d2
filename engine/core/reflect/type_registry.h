#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/scene/component.h"

namespace engine {

class DataAsset;
class FieldSink;
class TypeRegistry;

/// A component class as scene and template files name it.
struct ComponentType {
  std::string name;
  const std::type_info* type = nullptr;
  std::unique_ptr<Component> (*create)() = nullptr;
  void (*fields)(Component& component, FieldSink& sink) = nullptr;   // null: the class declares none
  HookMask hooks = HOOK_ALL;
  int executionOrder = 0;   // lower runs first within every hook batch; ties go by creation order
};

/// A data asset class, named by the "type" member of data/assets/*.json.
struct DataAssetType {
  std::string name;
  const std::type_info* type = nullptr;
  std::shared_ptr<DataAsset> (*create)() = nullptr;
  void (*fields)(DataAsset& asset, FieldSink& sink) = nullptr;
};

/// A registered enum: its values by name, in registration order.
struct EnumType {
  std::string name;
  const std::type_info* type = nullptr;
  std::vector<std::pair<std::string, std::int64_t>> values;

  /// The value of `name`; false when there is none.
  bool ValueOf(std::string_view valueName, std::int64_t& out) const;
  /// The first name of `value`, or nullptr.
  const std::string* NameOf(std::int64_t value) const;
};

/// Registers the action class T of another library; engine/fsm specialises it, so that
/// `registry.AddAction<WaitForGroundAction>("WaitForGroundAction")` compiles wherever its headers are in.
template <class T, class Enable = void>
struct ActionRegistrar;

/// Every class that data files name, by name: components, data assets, enums, and through extensions
/// whatever other libraries add (engine/fsm's actions). Each library fills it in one
/// `Register<Lib>Types(TypeRegistry&)` function, called by the app and by tests; nothing registers itself.
///
///   void RegisterObjectsTypes(engine::TypeRegistry& r) {
///     r.AddComponent<Bobber>("Bobber");
///     r.AddComponent<EarlyPhysicsRunner>("EarlyPhysicsRunner", -100);   // runs before order 0
///     r.AddEnum<Facing>("Facing", {{"Left", Facing::Left}, {"Right", Facing::Right}});
///   }
///
/// A name registered twice logs an error and keeps the first. A class may be registered under a second
/// name (an old name kept for files that still use it); lookups by class give the first.
class TypeRegistry {
public:
  TypeRegistry();
  ~TypeRegistry();
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  /// Registers component class T. `executionOrder` orders T's hooks against other classes (default 0);
  /// it is handed to the current Engine at once, so register before objects of the class exist.
  template <class T>
  void AddComponent(std::string_view name, int executionOrder = 0) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent: T must derive from engine::Component");
    static_assert(std::is_default_constructible_v<T>, "AddComponent: files create components with T()");
    // Only the class's own functions are made per class; the record is built out of line, so that a
    // file registering a hundred classes does not inline a hundred copies of it.
    void (*fields)(Component&, FieldSink&) = nullptr;
    if constexpr (requires(T& c, FieldSink& s) { c.Fields(s); })
      fields = [](Component& c, FieldSink& s) { static_cast<T&>(c).Fields(s); };
    AddComponentType(name, typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, fields,
                     HookMaskOf<T>(), executionOrder);
  }

  /// Registers data asset class T (derived from DataAsset, with a Fields function).
  template <class T>
  void AddDataAsset(std::string name) {
    static_assert(std::is_base_of_v<DataAsset, T>, "AddDataAsset: T must derive from engine::DataAsset");
    DataAssetType t;
    t.name = std::move(name);
    t.type = &typeid(T);
    t.create = [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); };
    if constexpr (requires(T& a, FieldSink& s) { a.Fields(s); })
      t.fields = [](DataAsset& a, FieldSink& s) { static_cast<T&>(a).Fields(s); };
    Add(std::move(t));
  }

  /// Registers enum E's names, so files may write a value by name; numbers are accepted either way.
  template <class E>
  void AddEnum(std::string name, std::initializer_list<std::pair<std::string_view, E>> values) {
    static_assert(std::is_enum_v<E>);
    EnumType t;
    t.name = std::move(name);
    t.type = &typeid(E);
    for (const auto& [valueName, value] : values) t.values.emplace_back(std::string(valueName), std::int64_t(value));
    Add(std::move(t));
  }

  /// Registers a state-machine action (needs engine/fsm's headers).
  template <class T>
  decltype(auto) AddAction(std::string_view name) {
    return ActionRegistrar<T>::Add(*this, name);
  }

  /// Lookups; nullptr when not registered.
  const ComponentType* FindComponent(std::string_view name) const;
  const ComponentType* FindComponent(const std::type_info& type) const;
  const DataAssetType* FindDataAsset(std::string_view name) const;
  const DataAssetType* FindDataAsset(const std::type_info& type) const;
  const EnumType* FindEnum(const std::type_info& type) const;
  /// The registered name of a component's run-time class, or nullptr.
  const std::string* ComponentName(const Component& component) const;
  /// The execution order of a component class: its registered value, 0 when unregistered.
  int ExecutionOrder(const std::type_info& type) const;

  /// Components in registration order.
  const std::vector<std::unique_ptr<ComponentType>>& Components() const { return m_components; }

  /// One instance of X per registry, made on first use: where another library keeps its own named
  /// classes (engine/fsm's action types), so they live and die with the registry.
  template <class X>
  X& Extension() {
    auto& slot = m_extensions[std::type_index(typeid(X))];
    if (slot.object == nullptr) {
      slot.object = new X();
      slot.destroy = [](void* p) { delete static_cast<X*>(p); };
    }
    return *static_cast<X*>(slot.object);
  }
  template <class X>
  const X* FindExtension() const {
    auto it = m_extensions.find(std::type_index(typeid(X)));
    return it == m_extensions.end() ? nullptr : static_cast<const X*>(it->second.object);
  }

  /// The registry set with SetCurrent, else the current Engine's (made on first use); null without either.
  static const TypeRegistry* Current();
  static void SetCurrent(const TypeRegistry* registry) { s_current = registry; }

private:
  struct ExtensionSlot {
    void* object = nullptr;
    void (*destroy)(void*) = nullptr;
  };

  void AddComponentType(std::string_view name, const std::type_info& type, std::unique_ptr<Component> (*create)(),
                        void (*fields)(Component&, FieldSink&), HookMask hooks, int executionOrder);
  void Add(ComponentType type);
  void Add(DataAssetType type);
  void Add(EnumType type);

  std::vector<std::unique_ptr<ComponentType>> m_components;
  std::map<std::string, const ComponentType*, std::less<>> m_componentsByName;
  std::unordered_map<std::type_index, const ComponentType*> m_componentsByType;
  std::vector<std::unique_ptr<DataAssetType>> m_dataAssets;
  std::map<std::string, const DataAssetType*, std::less<>> m_dataAssetsByName;
  std::unordered_map<std::type_index, const DataAssetType*> m_dataAssetsByType;
  std::vector<std::unique_ptr<EnumType>> m_enums;
  std::map<std::string, const EnumType*, std::less<>> m_enumsByName;
  std::unordered_map<std::type_index, const EnumType*> m_enumsByType;
  std::unordered_map<std::type_index, ExtensionSlot> m_extensions;
  static inline const TypeRegistry* s_current = nullptr;
};

}  // namespace engine
