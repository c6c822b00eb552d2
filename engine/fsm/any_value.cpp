/*
 * Turns the stored JSON into a value of the asked type by one of three routes: null, a binding to
 * another variable, or a literal.
 */
#include "engine/fsm/any_value.h"

#include "engine/fsm/literal.h"
#include "engine/fsm/machine.h"

namespace engine::fsm {

bool AnyValue::Resolve(Machine& machine, VarType type, VarValue& out, std::string& error) const {
  // error is left alone here and for an unset bound variable, so callers pass it in empty to tell
  // unset from a misfit.
  if (json.is_null()) return false;
  if (json.is_object()) {
    const auto var = json.find("var");
    // Any object is read as a binding, so {"var": "a", "x": 1} is an error, not a literal.
    if (json.size() != 1 || var == json.end() || !var->is_string()) {
      error = "expected a literal, null or {\"var\": \"name\"}, got " + JsonSnippet(json);
      return false;
    }
    Variable* other = machine.FindVariable(var->get<std::string>());
    if (other == nullptr) {
      error = "no variable '" + var->get<std::string>() + "'";
      return false;
    }
    if (!(other->type() == type)) {
      error = "variable '" + other->Name() + "' is " + VarTypeName(other->type()) + ", expected " + VarTypeName(type);
      return false;
    }
    if (other->IsNone()) return false;
    out = other->Value();
    return true;
  }
  error = ParseLiteral(json, type, out);
  return error.empty();
}

}  // namespace engine::fsm
