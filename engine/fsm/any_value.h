#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/fsm/var_value.h"

namespace engine::fsm {

class Machine;

/// A field whose type is the type of a variable named elsewhere in the action (SetVariable's `value`,
/// CompareVariable's `value`): a literal of that type, {"var": "other"}, or null. Kept as written and
/// read once the variable's type is known.
struct AnyValue {
  nlohmann::json json;   // null: none

  /// The value as `type` in `machine`: false for none (or an unset bound variable), with `error` set
  /// when the literal or the bound variable does not fit.
  bool Resolve(Machine& machine, VarType type, VarValue& out, std::string& error) const;
};

}  // namespace engine::fsm
