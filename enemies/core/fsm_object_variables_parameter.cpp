/*
 * Copies room objects into a state machine's variables by name, entry by entry and in list order,
 * so of two entries with one name the later wins.
 */
#include "enemies/core/fsm_object_variables_parameter.h"

#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/object_value.h"
#include "engine/fsm/variable.h"

namespace game {

void FsmObjectVariablesParameter::Apply(engine::Fsm& machine) const {
  for (const Entry& entry : m_variables) {
    engine::fsm::Variable* variable = machine.FindVariable(entry.name);
    // The null test must come first, as the others read the variable's type. Arrays of objects are
    // refused too.
    if (variable == nullptr || variable->type().kind != engine::fsm::VarKind::Object || variable->type().array) {
      engine::Log::Error("FsmObjectVariablesParameter on " + Name() + ": graph " + machine.GraphName() +
                             " has no object variable \"" + entry.name + "\".",
                         &Object());
      continue;
    }
    variable->Set(engine::fsm::ObjectValue{entry.target, {}});
  }
}

}  // namespace game
