#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/component.h"

namespace engine::ui {

/// The value an authored callback entry passes to its operation: nothing, a bool, a number or a string.
using CallbackArgument = std::variant<std::monostate, bool, double, std::string>;

/// What an operation takes.
enum class OperationArgument { None, Bool, Number, String };

/// One method of a component class that scene data may call by name.
struct Operation {
  const std::type_info* type = nullptr;   // the component class
  OperationArgument argument = OperationArgument::None;
  std::function<void(Component&, const CallbackArgument&)> call;
};

/// The named operations of every component class, kept in the type registry (an extension, so it lives
/// and dies with the registry). Keyed by (class, name).
///
/// This table is the toolkit's own until the type registry offers named operations itself; callers go
/// through RegisterOperation and FindOperation only, so moving it later touches nothing else.
class OperationTable {
public:
  void Add(const std::type_info& type, std::string name, Operation operation);
  /// Null when the class has no operation of that name.
  const Operation* Find(const std::type_info& type, std::string_view name) const;

private:
  std::map<std::pair<std::string, std::string>, Operation, std::less<>> m_operations;   // (class, name)
};

namespace detail {

template <class A>
constexpr OperationArgument ArgumentOf() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>) return OperationArgument::Bool;
  else if constexpr (std::is_arithmetic_v<D>) return OperationArgument::Number;
  else return OperationArgument::String;
}

template <class A>
std::remove_cvref_t<A> ArgumentValue(const CallbackArgument& value) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>) {
    const bool* b = std::get_if<bool>(&value);
    return b != nullptr && *b;
  } else if constexpr (std::is_arithmetic_v<D>) {
    const double* d = std::get_if<double>(&value);
    return d != nullptr ? static_cast<D>(*d) : D{};
  } else {
    const std::string* s = std::get_if<std::string>(&value);
    return s != nullptr ? D(*s) : D{};
  }
}

}  // namespace detail

/// Lets scene data call `method` of T by `name`:
///   ui::RegisterOperation<GamepadTouch>(registry, "OnButtonTouched", &GamepadTouch::OnButtonTouched);
/// The method takes nothing, or one bool, number or string argument; its result is ignored.
template <class T, class R>
void RegisterOperation(TypeRegistry& registry, std::string name, R (T::*method)()) {
  Operation op;
  op.type = &typeid(T);
  op.call = [method](Component& c, const CallbackArgument&) { (static_cast<T&>(c).*method)(); };
  registry.Extension<OperationTable>().Add(typeid(T), std::move(name), std::move(op));
}

template <class T, class R, class A>
void RegisterOperation(TypeRegistry& registry, std::string name, R (T::*method)(A)) {
  static_assert(std::is_arithmetic_v<std::remove_cvref_t<A>> ||
                    std::is_constructible_v<std::remove_cvref_t<A>, const std::string&>,
                "an operation takes a bool, a number or a string");
  Operation op;
  op.type = &typeid(T);
  op.argument = detail::ArgumentOf<A>();
  op.call = [method](Component& c, const CallbackArgument& value) {
    (static_cast<T&>(c).*method)(detail::ArgumentValue<A>(value));
  };
  registry.Extension<OperationTable>().Add(typeid(T), std::move(name), std::move(op));
}

/// The operation `name` of the component class `type`, or null.
const Operation* FindOperation(const TypeRegistry& registry, const std::type_info& type, std::string_view name);

}  // namespace engine::ui
