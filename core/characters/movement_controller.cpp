/*
 * Switches a character's movement state machine and kinematic controller on and off together with
 * its life. Awake finds the machine and leaves it disabled, Init enables it and sends the start
 * event, and Kill sends the death event. Each step tolerates a missing machine or controller.
 */
#include "core/characters/movement_controller.h"

#include "core/base/kinematics/real_time_text.h"
#include "core/contracts/i_character.h"
#include "core/controllers/base_controller.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/fsm/fsm.h"

namespace game {

void MovementController::Fields(engine::FieldSink& f) { f.Add("m_startsSpawning", m_startsSpawning); }

void MovementController::Awake() {
  isSpawning = m_startsSpawning;
  InitFsmFsm();
  if (engine::Fsm* machine = m_fsm.Get()) {
    machine->SetEnabled(false);
    machine->SetRestartOnEnable(true);
  }
}

// Awake and Init both call this, so a machine already found is kept and a missing one is searched
// for again at the next Init. On failure the reference stays null, which callers check.
void MovementController::InitFsmFsm() {
  if (m_fsm.Get() != nullptr) return;
  engine::Fsm* machine = GetComponent<engine::Fsm>();
  if (machine == nullptr) {
    engine::Log::Error(RealTimeText() + " The MovementController on " + Name() + " could not find the required Fsm FSM.",
                       &Object());
    return;
  }
  m_fsm = engine::Ref<engine::Fsm>(machine);
}

ICharacter* MovementController::character() const { return Object().GetComponentInParent<ICharacter>(true); }

BaseController* MovementController::controller() const { return GetComponent<BaseController>(); }

void MovementController::DeathComplete() {
  if (ICharacter* c = character()) c->DeathComplete();
}

void MovementController::Init() {
  isSpawning = m_startsSpawning;
  InitFsmFsm();
  GetTransform().SetLocalPosition({0, 0, 0});
  // The machine is enabled before the event is sent, so the restart comes first and START acts on
  // the fresh start state.
  if (engine::Fsm* machine = m_fsm.Get()) {
    machine->SetEnabled(true);
    machine->SendEvent("START");
  }
  if (BaseController* c = controller()) c->SetEnabled(true);
}

void MovementController::Kill() {
  // The controller goes off before the event, so the death state begins with it already disabled.
  if (BaseController* c = controller()) c->SetEnabled(false);
  if (engine::Fsm* machine = m_fsm.Get()) machine->SendEvent("death");
  isSpawning = m_startsSpawning;
}

}  // namespace game
