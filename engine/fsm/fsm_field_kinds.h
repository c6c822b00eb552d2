#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/field_kind.h"
#include "engine/fsm/any_value.h"
#include "engine/fsm/value.h"
#include "engine/fsm/variable_overrides.h"

// The state-machine field kinds, for Fields(FieldSink&) of actions and of the Fsm component:
//   Value<T> (FsmFloat, FsmEvent, ...)  a literal of T, {"var": "name"} or null
//   AnyValue                            a literal of whatever type a named variable has, {"var"} or null
//   VariableOverrides                   {"name": literal | {"ref": 3} | [...]}, checked against the graph
// While a graph is read, the loader hands the graph over (FieldReadContext::SetExtra<fsm::Graph>), so
// a {"var"} of the wrong type is reported at load.

namespace engine::fsm::detail {

enum class ValueRead { Failed, None, Literal, Bound };
/// While a graph's action fields are read, the loader collects every {"var"} binding here.
struct BoundVariables {
  std::vector<std::pair<std::string, VarType>> list;
};
/// Reads a Value of `type`; on Literal `literal` holds it, on Bound `variable` names the variable.
ValueRead ReadValue(const nlohmann::json& j, VarType type, VarValue& literal, std::string& variable,
                    FieldReadContext& ctx);
nlohmann::json WriteLiteral(const VarValue& value, FieldWriteContext& ctx);
/// Remaps the scene objects inside an object value into the copied tree.
void RemapObjects(ObjectValue& value, FieldCopyContext& ctx);

}  // namespace engine::fsm::detail

namespace engine {

template <class T>
struct FieldTraits<fsm::Value<T>> {
  static bool Read(const nlohmann::json& j, fsm::Value<T>& v, FieldReadContext& ctx) {
    fsm::VarValue literal;
    std::string variable;
    switch (fsm::detail::ReadValue(j, fsm::Value<T>::Type(), literal, variable, ctx)) {
      case fsm::detail::ValueRead::Failed: return false;
      case fsm::detail::ValueRead::None: v = fsm::Value<T>::None(); return true;
      case fsm::detail::ValueRead::Bound: v = fsm::Value<T>::Bound(std::move(variable)); return true;
      case fsm::detail::ValueRead::Literal: v = fsm::Value<T>(std::get<T>(std::move(literal))); return true;
    }
    return false;
  }
  static nlohmann::json Write(const fsm::Value<T>& v, FieldWriteContext& ctx) {
    if (v.IsBound()) return nlohmann::json{{"var", v.VariableName()}};
    if (!v.IsLiteral()) return nullptr;
    return fsm::detail::WriteLiteral(fsm::VarValue(v.Literal()), ctx);
  }
  static void Copy(const fsm::Value<T>& from, fsm::Value<T>& to, FieldCopyContext& ctx) {
    to = from;
    if constexpr (std::is_same_v<T, fsm::ObjectValue>) {
      if (to.IsLiteral()) {
        fsm::ObjectValue value = to.Literal();
        fsm::detail::RemapObjects(value, ctx);
        to = fsm::Value<T>(std::move(value));
      }
    } else if constexpr (std::is_same_v<T, std::vector<fsm::ObjectValue>>) {
      if (to.IsLiteral()) {
        std::vector<fsm::ObjectValue> values = to.Literal();
        for (fsm::ObjectValue& value : values) fsm::detail::RemapObjects(value, ctx);
        to = fsm::Value<T>(std::move(values));
      }
    }
  }
};

template <>
struct FieldTraits<fsm::AnyValue> {
  static bool Read(const nlohmann::json& j, fsm::AnyValue& v, FieldReadContext&) {
    v.json = j;
    return true;
  }
  static nlohmann::json Write(const fsm::AnyValue& v, FieldWriteContext&) { return v.json; }
  static void Copy(const fsm::AnyValue& from, fsm::AnyValue& to, FieldCopyContext&) { to = from; }
};

template <>
struct FieldTraits<fsm::VariableOverrides> {
  static bool Read(const nlohmann::json& j, fsm::VariableOverrides& v, FieldReadContext& ctx);
  static nlohmann::json Write(const fsm::VariableOverrides& v, FieldWriteContext& ctx);
  static void Copy(const fsm::VariableOverrides& from, fsm::VariableOverrides& to, FieldCopyContext& ctx);
};

}  // namespace engine
