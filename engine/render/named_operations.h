#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>

#include "engine/core/reflect/type_registry.h"

namespace engine {

class Component;

/// The argument data hands a named operation: nothing, or one bool, int, float or string.
using OperationArgument = std::variant<std::monostate, bool, int, float, std::string>;

/// Member functions that data may call by name (animation events, UI callback lists), per component
/// class. Kept on the type registry: RegisterOperation<T>(registry, "PlaySound", &T::PlaySound).
class NamedOperations {
public:
  using Invoker = std::function<void(Component&, const OperationArgument&)>;
  struct Entry {
    Invoker invoke;
    int argumentIndex = 0;   // which OperationArgument alternative the function takes (0: none)
  };

  void Add(std::type_index type, std::string name, Entry entry) { m_table[{type, std::move(name)}] = std::move(entry); }
  /// The operation of that class and name, or null.
  const Entry* Find(std::type_index type, std::string_view name) const;
  /// Calls it on `target`; the argument is converted to what the function takes (numbers between int and
  /// float; anything else gives the type's default). False when `target`'s class has no such operation.
  bool Invoke(Component& target, std::type_index type, std::string_view name, const OperationArgument& arg) const;

private:
  std::map<std::pair<std::type_index, std::string>, Entry, std::less<>> m_table;
};

namespace detail {
template <class A>
A ConvertArgument(const OperationArgument& arg) {
  if constexpr (std::is_same_v<A, bool>) {
    if (auto* b = std::get_if<bool>(&arg)) return *b;
    if (auto* i = std::get_if<int>(&arg)) return *i != 0;
    return false;
  } else if constexpr (std::is_same_v<A, int>) {
    if (auto* i = std::get_if<int>(&arg)) return *i;
    if (auto* f = std::get_if<float>(&arg)) return int(*f);
    return 0;
  } else if constexpr (std::is_same_v<A, float>) {
    if (auto* f = std::get_if<float>(&arg)) return *f;
    if (auto* i = std::get_if<int>(&arg)) return float(*i);
    return 0.0f;
  } else {
    if (auto* s = std::get_if<std::string>(&arg)) return *s;
    return std::string();
  }
}
template <class A> constexpr int ArgumentIndex() {
  if constexpr (std::is_same_v<A, bool>) return 1;
  else if constexpr (std::is_same_v<A, int>) return 2;
  else if constexpr (std::is_same_v<A, float>) return 3;
  else return 4;
}
}  // namespace detail

/// Registers `T::fn` (taking nothing) under `name`.
template <class T>
void RegisterOperation(TypeRegistry& registry, std::string name, void (T::*fn)()) {
  registry.Extension<NamedOperations>().Add(
      typeid(T), std::move(name), {[fn](Component& c, const OperationArgument&) { (static_cast<T&>(c).*fn)(); }, 0});
}

/// Registers `T::fn` (taking one bool, int, float or string) under `name`.
template <class T, class A>
  requires(std::is_same_v<std::decay_t<A>, bool> || std::is_same_v<std::decay_t<A>, int> ||
           std::is_same_v<std::decay_t<A>, float> || std::is_same_v<std::decay_t<A>, std::string>)
void RegisterOperation(TypeRegistry& registry, std::string name, void (T::*fn)(A)) {
  using Arg = std::decay_t<A>;
  registry.Extension<NamedOperations>().Add(
      typeid(T), std::move(name),
      {[fn](Component& c, const OperationArgument& arg) { (static_cast<T&>(c).*fn)(detail::ConvertArgument<Arg>(arg)); },
       detail::ArgumentIndex<Arg>()});
}

}  // namespace engine
