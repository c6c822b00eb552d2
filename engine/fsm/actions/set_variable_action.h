#pragma once

#include <string>

#include "engine/fsm/action.h"
#include "engine/fsm/any_value.h"

namespace engine::fsm {

/// On enter writes `value` (a literal of the variable's type, {"var": "other"}, or null to unset it)
/// into the machine variable named `variable`, then finishes.
class SetVariableAction final : public Action {
public:
  void Fields(FieldSink& f) {
    f.Add("variable", m_variable);
    f.Add("value", m_value);
  }
  void OnEnter() override;

private:
  std::string m_variable;
  AnyValue m_value;
};

}  // namespace engine::fsm
