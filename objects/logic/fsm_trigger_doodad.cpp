/*
 * Uses the active state of the machine's object as its start switch: Awake finds the machine and
 * turns its object off, and the hero's entry turns it on.
 */
#include "objects/logic/fsm_trigger_doodad.h"

#include "core/base/kinematics/real_time_text.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/fsm/fsm.h"

namespace game {

void FsmTriggerDoodad::Fields(engine::FieldSink& f) {
  QuibTriggerDoodad::Fields(f);
  f.Add("m_stateMachine", m_stateMachine);
}

void FsmTriggerDoodad::Awake() {
  if (!m_stateMachine) m_stateMachine = engine::Ref<engine::Fsm>(Object().GetComponentInChildren<engine::Fsm>(true));
  engine::Fsm* machine = m_stateMachine.Get();
  if (machine == nullptr) return;
  // This case is only reported: the object is still deactivated below, and the trigger with it.
  if (&machine->Object() == &Object()) {
    engine::Log::Warning(RealTimeText() + " FsmTriggerDoodad's state machine should be on a child object, not on "
                         "the trigger itself.", &Object());
  }
  machine->Object().SetActive(false);
}

void FsmTriggerDoodad::OnQuibTriggerEnter(engine::Collider& /*other*/) {
  // Nothing here switches the machine off again when the hero leaves.
  if (engine::Fsm* machine = m_stateMachine.Get()) machine->Object().SetActive(true);
}

}  // namespace game
