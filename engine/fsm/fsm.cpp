/*
 * Ties a state machine to the life of a scene object. Awake builds the machine from its graph,
 * OnEnable runs it, the update hooks pass on one tick each, and OnDisable and OnDestroy stop it.
 * Without a machine, events are dropped and the state, variable and event-data queries give false,
 * null or an empty value. The static senders find their machines through the object's components
 * or through the runtime's list of enabled ones, which OnEnable adds to and OnDisable removes
 * from.
 */
#include "engine/fsm/fsm.h"

#include "engine/core/scene/scene_object.h"
#include "engine/core/settings/project_settings.h"
#include "engine/fsm/fsm_log.h"
#include "engine/fsm/fsm_runtime.h"

namespace engine {

void Fsm::Fields(FieldSink& f) {
  f.Add("graph", m_graph);
  f.Add("restartOnEnable", m_restartOnEnable);
  f.Add("variables", m_variables);
}

void Fsm::Awake() {
  if (m_graph.empty()) {
    fsm::LogError("Fsm on '" + Object().Name() + "': no graph set; the machine stays without a state");
    return;
  }
  fsm::FsmRuntime& runtime = fsm::FsmRuntime::Current();
  m_machine = std::make_unique<fsm::Machine>(runtime.Library().Get(m_graph), &Object());
  // Overrides go in before Prepare and before OnEnable's Run, so they are in place when the start
  // state is entered.
  m_variables.Apply(*m_machine);
  // Only a request for true is passed on; otherwise the machine keeps the setting it was built
  // with.
  if (m_handlesPhysicsStep) m_machine->SetHandlesPhysicsStep(true);
  m_machine->Prepare();
}

void Fsm::OnEnable() {
  if (!m_machine) return;
  // Listed before Run, so a broadcast sent while the machine starts finds this component too.
  fsm::FsmRuntime::Current().AddEnabled(this);
  m_machine->Run(m_restartOnEnable);
}

void Fsm::OnDisable() {
  if (!m_machine) return;
  fsm::FsmRuntime::Current().RemoveEnabled(this);
  m_machine->Stop();
}

void Fsm::OnDestroy() {
  if (m_machine) m_machine->Stop();
}

void Fsm::FixedUpdate() {
  if (m_machine) m_machine->RunTick(fsm::Tick::Fixed);
}

void Fsm::Update() {
  if (m_machine) m_machine->RunTick(fsm::Tick::Frame);
}

void Fsm::LateUpdate() {
  if (m_machine) m_machine->RunTick(fsm::Tick::Late);
}

void Fsm::SendEvent(fsm::EventName event) {
  if (m_machine) m_machine->SendEvent(event);
}

void Fsm::SendEvent(fsm::EventName event, fsm::VarValue data) {
  if (m_machine) m_machine->SendEvent(event, std::move(data));
}

void Fsm::SendEventToObject(SceneObject& object, fsm::EventName event) {
  // Goes by the object's components, not the enabled list, so a disabled Fsm that has its machine
  // is handed the event as well.
  for (Fsm* fsm : object.GetComponents<Fsm>()) fsm->SendEvent(event);
}

void Fsm::Broadcast(fsm::EventName event) {
  // A copy: a machine may be disabled by what another one does before its event is queued.
  const std::vector<Fsm*> machines = fsm::FsmRuntime::Current().Enabled();
  for (Fsm* fsm : machines) fsm->SendEvent(event);
}

void Fsm::SendEventToTag(std::string_view tag, fsm::EventName event) {
  CheckTag(tag);   // once per send: a misspelt tag in a graph reaches no machine, silently otherwise
  // A copy, as in Broadcast, since the enabled list may change during the loop.
  const std::vector<Fsm*> machines = fsm::FsmRuntime::Current().Enabled();
  for (Fsm* fsm : machines)
    if (fsm->Object().Tag() == tag && fsm->Object().IsActiveInHierarchy()) fsm->SendEvent(event);
}

bool Fsm::handlesPhysicsStep() const { return m_machine ? m_machine->handlesPhysicsStep() : m_handlesPhysicsStep; }

void Fsm::SetHandlesPhysicsStep(bool handles) {
  // Stored even with no machine yet, for Awake to pass on.
  m_handlesPhysicsStep = handles;
  if (m_machine) m_machine->SetHandlesPhysicsStep(handles);
}

bool Fsm::HasState(const std::string& name) const { return m_machine && m_machine->HasState(name); }

const std::string& Fsm::ActiveStateName() const {
  // Returned by reference, so the empty fallback must outlive the call.
  static const std::string none;
  return m_machine ? m_machine->ActiveStateName() : none;
}

const std::string& Fsm::PreviousStateName() const {
  static const std::string none;
  return m_machine ? m_machine->PreviousStateName() : none;
}

bool Fsm::ActiveStateHasTransitions() const { return m_machine && m_machine->ActiveStateHasTransitions(); }

fsm::Machine* Fsm::ActiveSubMachine() const { return m_machine ? m_machine->ActiveSubMachine() : nullptr; }

fsm::Variable* Fsm::FindVariable(const std::string& name) {
  return m_machine ? m_machine->FindVariable(name) : nullptr;
}

const std::optional<fsm::VarValue>& Fsm::CurrentEventData() const {
  static const std::optional<fsm::VarValue> none;
  return m_machine ? m_machine->CurrentEventData() : none;
}

}  // namespace engine
