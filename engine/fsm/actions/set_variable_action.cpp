/*
 * Writes one machine variable on enter and finishes in the same call, even when the variable is
 * not found or the value does not fit.
 */
#include "engine/fsm/actions/set_variable_action.h"

#include "engine/fsm/fsm_log.h"
#include "engine/fsm/machine.h"

namespace engine::fsm {

void SetVariableAction::OnEnter() {
  if (Variable* variable = Machine().FindVariable(m_variable)) {
    VarValue value;
    std::string error;
    if (m_value.Resolve(Machine(), variable->type(), value, error)) {
      variable->SetValue(value);
    } else if (error.empty()) {
      // A null value and a binding to an unset variable both end here.
      variable->Clear();
    } else {
      LogError(Machine().GetGraph().file + ": state '" + StateName() + "': SetVariable '" + m_variable +
               "': " + error + "; the variable is left as it was");
    }
  }
  Finish();
}

}  // namespace engine::fsm
