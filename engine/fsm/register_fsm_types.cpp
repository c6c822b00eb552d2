/*
 * Adds the state machine's actions, its component and its enums to the type registry.
 * RegisterFsmTypes makes one call for each type, pairing the C++ type with the string it is
 * registered under; an enum also brings a table of texts and enumerators.
 */
#include "engine/fsm/register_fsm_types.h"

#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/actions/compare_variable_action.h"
#include "engine/fsm/actions/next_frame_action.h"
#include "engine/fsm/actions/send_event_action.h"
#include "engine/fsm/actions/set_variable_action.h"
#include "engine/fsm/actions/wait_action.h"
#include "engine/fsm/fsm.h"

namespace engine {

void RegisterFsmTypes(TypeRegistry& r) {
  using namespace fsm;
  r.AddAction<CompareVariableAction>("CompareVariable");
  // The text is independent of the enumerator's name: "<=" stands for CompareOp::LessOrEqual. A
  // new enumerator needs its own pair here to get a text.
  r.AddEnum<CompareOp>("CompareOp", {{"==", CompareOp::Equal},
                                     {"!=", CompareOp::NotEqual},
                                     {"<", CompareOp::Less},
                                     {"<=", CompareOp::LessOrEqual},
                                     {">", CompareOp::Greater},
                                     {">=", CompareOp::GreaterOrEqual}});
  r.AddComponent<Fsm>("Fsm");
  r.AddAction<NextFrameAction>("NextFrame");
  r.AddAction<SendEventAction>("SendEvent");
  r.AddEnum<SendTarget>("SendTarget", {{"Self", SendTarget::Self},
                                       {"Object", SendTarget::Object},
                                       {"Tag", SendTarget::Tag},
                                       {"Broadcast", SendTarget::Broadcast}});
  r.AddAction<SetVariableAction>("SetVariable");
  r.AddAction<WaitAction>("Wait");
}

}  // namespace engine
