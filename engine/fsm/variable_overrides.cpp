/*
 * Carries a scene or template file's values into a machine's variables. Each entry is matched by
 * name and then takes one of three paths: object references, null, or a literal parsed to the
 * declared type. An entry that fails is logged and the rest still apply.
 */
#include "engine/fsm/variable_overrides.h"

#include "engine/fsm/fsm_log.h"
#include "engine/fsm/literal.h"
#include "engine/fsm/machine.h"

namespace engine::fsm {

void VariableOverrides::Apply(Machine& machine) const {
  for (const Entry& e : entries) {
    const std::string where = source + ": " + key + "." + e.name + ": ";
    Variable* variable = nullptr;
    for (Variable& v : machine.Variables())
      if (v.Name() == e.name) variable = &v;
    if (variable == nullptr) {
      LogError(where + "graph '" + machine.GraphName() + "' declares no such variable; ignored");
      continue;
    }
    const VarType type = variable->type();
    // Must come before the null test, because reference entries leave their value null and would
    // otherwise clear the variable.
    if (e.isRef) {
      if (type.kind != VarKind::Object) {
        LogError(where + "a scene object for a " + VarTypeName(type) + " variable; ignored");
        continue;
      }
      if (type.array) {
        std::vector<ObjectValue> values;
        for (const Ref<SceneObject>& r : e.refs) values.push_back(ObjectValue{r, {}});
        variable->Set(std::move(values));
      } else {
        // With no references an empty one is written, and the variable still counts as set.
        variable->Set(ObjectValue{e.refs.empty() ? Ref<SceneObject>() : e.refs[0], {}});
      }
      continue;
    }
    // An explicit null unsets the variable, even if the graph gave it a value.
    if (e.value.is_null()) {
      variable->Clear();
      continue;
    }
    VarValue value;
    const std::string error = ParseLiteral(e.value, type, value);
    if (!error.empty()) {
      LogError(where + error + "; the graph's value is kept");
      continue;
    }
    variable->SetValue(value);
  }
}

}  // namespace engine::fsm
