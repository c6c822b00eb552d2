/*
 * Provides small steps for steering a state graph: a random branch, counters and waits. The waits
 * poll a condition on each update and finish or send an event according to the result, while the
 * random branch decides once on entry.
 */
#include "enemies/actions/npc_flow_actions.h"

#include "core/contracts/i_universe.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/util/random.h"

namespace game {
namespace {

void SendOrFinish(engine::fsm::Action& action, const engine::fsm::FsmEvent& event) {
  if (event.IsNone()) {
    action.Finish();
  } else {
    action.SendEvent(event);
  }
}

}  // namespace

void RandomAction::Fields(engine::FieldSink& f) {
  f.Add("random1Event", random1Event);
  f.Add("random2Event", random2Event);
}

void RandomAction::OnEnter() {
  const int pick = engine::Engine::Current().Service<engine::Random>().Range(0, 2);
  // A pick of 0 takes the first event and anything else the second. If the chosen event is unset,
  // the action simply finishes.
  SendOrFinish(*this, pick == 0 ? random1Event : random2Event);
}

void IncrementIntValue::Fields(engine::FieldSink& f) {
  f.Add("intVariable", intVariable);
  OneStepFields(f);
}

void IncrementIntValue::Act() {
  // An unset variable is left alone, so the step has no effect then.
  if (!intVariable.IsNone()) intVariable.Set(intVariable.Get() + 1);
}

void DecrementIntValue::Fields(engine::FieldSink& f) {
  f.Add("intVariable", intVariable);
  OneStepFields(f);
}

void DecrementIntValue::Act() {
  if (!intVariable.IsNone()) intVariable.Set(intVariable.Get() - 1);
}

void WaitForParentInitAction::DoUpdate() {
  if (parent() != nullptr) Finish();
}

void WaitForRoomInitializationAction::OnUpdate() {
  IUniverse* universe = IUniverse::instance();
  // Both the universe and its active room must exist; until then the test repeats each update.
  if (universe != nullptr && universe->activeRoom() != nullptr) Finish();
}

void WaitForIsGroundedAction::DoUpdate() { SendEvent(HitBelow() ? _groundedEvent : _waitEvent); }

// Gravity goes on during the wait, so an airborne enemy can come down and meet the ground test.
void WaitForIsGroundedAction::OnFixedUpdate() { ApplyNormalGravity(1.0f); }

}  // namespace game
