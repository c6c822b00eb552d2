/*
 * Branches a graph on one comparison: OnEnter resolves the right-hand value to the variable's own
 * type, compares, sends one of two events and finishes, all within the enter hook.
 */
#include "engine/fsm/actions/compare_variable_action.h"

#include "engine/fsm/fsm_log.h"
#include "engine/fsm/machine.h"

namespace engine::fsm {

void CompareVariableAction::OnEnter() {
  SendEvent(Compare() ? m_trueEvent : m_falseEvent);
  Finish();
}

bool CompareVariableAction::Compare() {
  Variable* variable = Machine().FindVariable(m_variable);
  // A missing or unset variable gives false for NotEqual too.
  if (variable == nullptr || variable->IsNone()) return false;
  VarValue value;
  std::string error;
  const auto fail = [&](const std::string& why) {
    LogError(Machine().GetGraph().file + ": state '" + StateName() + "': CompareVariable '" + m_variable + "': " +
             why + "; taken as false");
    return false;
  };
  // False with no error text means the value is unset, which is an ordinary false and is not
  // logged.
  if (!m_value.Resolve(Machine(), variable->type(), value, error)) return error.empty() ? false : fail(error);
  const VarValue& current = variable->Value();
  switch (m_op) {
    case CompareOp::Equal: return current == value;
    case CompareOp::NotEqual: return current != value;
    default: break;
  }
  // double holds every 32-bit int exactly, so 16777217 > 16777216 is true here; as floats the two
  // would be equal.
  double a = 0, b = 0;
  if (const int* i = std::get_if<int>(&current)) {
    a = *i;
    b = std::get<int>(value);
  } else if (const float* f = std::get_if<float>(&current)) {
    a = *f;
    b = std::get<float>(value);
  } else {
    return fail("orderings compare int and float variables only, not " + VarTypeName(variable->type()));
  }
  switch (m_op) {
    case CompareOp::Less: return a < b;
    case CompareOp::LessOrEqual: return a <= b;
    case CompareOp::Greater: return a > b;
    default: return a >= b;
  }
}

}  // namespace engine::fsm
