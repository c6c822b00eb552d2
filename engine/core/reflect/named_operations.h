#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>

#include "engine/core/reflect/type_registry.h"

namespace engine {

class Component;

/// The argument data hands a named operation: nothing, or one bool, int, float or string.
using OperationArgument = std::variant<std::monostate, bool, int, float, std::string>;

/// What a named operation takes, as data must supply it (ints and floats are both a number).
enum class OperationArgumentKind { None, Bool, Number, String };

/// Member functions of component classes that scene data calls by name (clip-animation events, UI
/// callback lists). One table per type registry, kept as its extension so it lives and dies with it:
///   RegisterOperation<Door>(registry, "Open", &Door::Open);
class NamedOperations {
public:
  using Invoker = std::function<void(Component&, const OperationArgument&)>;
  struct Entry {
    Invoker invoke;
    OperationArgumentKind argument = OperationArgumentKind::None;
  };

  /// A second registration of one (class, name) is an error; the first is kept.
  void Add(std::type_index type, std::string name, Entry entry);
  /// The operation of that class and name, or null. Entries never move once added.
  const Entry* Find(std::type_index type, std::string_view name) const;
  /// Calls it on `target`; the argument is converted to what the function takes (numbers between int and
  /// float; anything else gives the type's default). False when `target`'s class has no such operation.
  bool Invoke(Component& target, std::type_index type, std::string_view name, const OperationArgument& arg) const;

private:
  using Key = std::pair<std::type_index, std::string>;
  using KeyView = std::pair<std::type_index, std::string_view>;
  /// Orders keys and key views alike, so a lookup by (type, string_view) builds no string.
  struct KeyLess {
    using is_transparent = void;
    static KeyView View(const Key& k) { return {k.first, k.second}; }
    static KeyView View(const KeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return View(a) < View(b);
    }
  };

  std::map<Key, Entry, KeyLess> m_table;
};

/// The operation `name` of the component class `type` in `registry`, or null.
const NamedOperations::Entry* FindOperation(const TypeRegistry& registry, std::type_index type, std::string_view name);

namespace detail {

template <class A>
A ConvertOperationArgument(const OperationArgument& arg) {
  if constexpr (std::is_same_v<A, bool>) {
    if (auto* b = std::get_if<bool>(&arg)) return *b;
    if (auto* i = std::get_if<int>(&arg)) return *i != 0;
    return false;
  } else if constexpr (std::is_integral_v<A>) {
    if (auto* i = std::get_if<int>(&arg)) return static_cast<A>(*i);
    if (auto* f = std::get_if<float>(&arg)) return static_cast<A>(*f);
    return A{};
  } else if constexpr (std::is_floating_point_v<A>) {
    if (auto* f = std::get_if<float>(&arg)) return static_cast<A>(*f);
    if (auto* i = std::get_if<int>(&arg)) return static_cast<A>(*i);
    return A{};
  } else {
    if (auto* s = std::get_if<std::string>(&arg)) return A(*s);
    return A{};
  }
}

template <class A>
constexpr OperationArgumentKind OperationArgumentKindOf() {
  if constexpr (std::is_same_v<A, bool>) return OperationArgumentKind::Bool;
  else if constexpr (std::is_arithmetic_v<A>) return OperationArgumentKind::Number;
  else return OperationArgumentKind::String;
}

}  // namespace detail

/// Registers `T::fn` (taking nothing; any result is ignored) under `name`.
template <class T, class R>
void RegisterOperation(TypeRegistry& registry, std::string name, R (T::*fn)()) {
  registry.Extension<NamedOperations>().Add(
      typeid(T), std::move(name),
      {[fn](Component& c, const OperationArgument&) { (static_cast<T&>(c).*fn)(); }, OperationArgumentKind::None});
}

/// Registers `T::fn` (taking one bool, number or string; any result is ignored) under `name`.
template <class T, class R, class A>
  requires(std::is_arithmetic_v<std::remove_cvref_t<A>> ||
           std::is_constructible_v<std::remove_cvref_t<A>, const std::string&>)
void RegisterOperation(TypeRegistry& registry, std::string name, R (T::*fn)(A)) {
  using Arg = std::remove_cvref_t<A>;
  registry.Extension<NamedOperations>().Add(
      typeid(T), std::move(name),
      {[fn](Component& c, const OperationArgument& arg) {
         (static_cast<T&>(c).*fn)(detail::ConvertOperationArgument<Arg>(arg));
       },
       detail::OperationArgumentKindOf<Arg>()});
}

}  // namespace engine
