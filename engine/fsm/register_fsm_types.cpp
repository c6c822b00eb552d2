#include "engine/fsm/register_fsm_types.h"

#include "engine/fsm/action_types.h"
#include "engine/fsm/actions/compare_variable_action.h"
#include "engine/fsm/actions/next_frame_action.h"
#include "engine/fsm/actions/send_event_action.h"
#include "engine/fsm/actions/set_variable_action.h"
#include "engine/fsm/actions/wait_action.h"

namespace engine {

void RegisterFsmTypes(TypeRegistry& /*registry*/) {}

void fsm::RegisterGenericActions(ActionTypes& types) {
  types.Action<CompareVariableAction>("CompareVariable");
  types.Action<NextFrameAction>("NextFrame");
  types.Action<SendEventAction>("SendEvent");
  types.Action<SetVariableAction>("SetVariable");
  types.Action<WaitAction>("Wait");
}

}  // namespace engine
