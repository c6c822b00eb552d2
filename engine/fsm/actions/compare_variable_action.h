#pragma once

#include <string>

#include "engine/fsm/action.h"
#include "engine/fsm/any_value.h"

namespace engine::fsm {

enum class CompareOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

/// On enter compares the variable named `variable` with `value` and sends `trueEvent` or
/// `falseEvent`, then finishes. == and != work on every type, the orderings on int and float only;
/// an unset variable (or value) gives `falseEvent`, and an unset event sends nothing.
class CompareVariableAction final : public Action {
public:
  void Fields(FieldSink& f) {
    f.Add("variable", m_variable);
    f.Add("op", m_op);
    f.Add("value", m_value);
    f.Add("trueEvent", m_trueEvent);
    f.Add("falseEvent", m_falseEvent);
  }
  void OnEnter() override;

private:
  bool Compare();

  std::string m_variable;
  CompareOp m_op = CompareOp::Equal;
  AnyValue m_value;
  FsmEvent m_trueEvent;
  FsmEvent m_falseEvent;
};

}  // namespace engine::fsm
