/*
 * Runs one instance of a state graph. RunTick performs a due start, lets Pump work off the queue,
 * then calls the tick's hook on the active state's actions, pumping after each. Pump is the loop
 * that handles events and calls enter hooks; SendEvent merely queues. Handle picks a target,
 * TakeTransition exits the old state, and BeginState just marks the new one, which EnterNext then
 * enters one action at a time. Sub-machines belong to states and pass unhandled events up to their
 * host. Prepare has to come before the first tick, because it makes the actions and sub-machines.
 */
#include "engine/fsm/machine.h"

#include <exception>
#include <utility>

#include "engine/fsm/action_types.h"
#include "engine/fsm/fsm_log.h"

namespace engine::fsm {
namespace {

/// The machine whose action hook is running; bindings of action fields resolve in it.
thread_local Machine* t_current = nullptr;

// Gives the accessors that return a reference a string that outlives the call.
const std::string& NoName() {
  static const std::string empty;
  return empty;
}

}  // namespace

// Outside a hook there is no machine to look in, so `retry` is set to tell this apart from a real
// failure. An unknown name or a wrong type is logged and leaves `retry` as it was.
Variable* detail::BindVariable(const std::string& name, VarType type, bool& retry) {
  Machine* machine = t_current;
  if (machine == nullptr) {
    retry = true;
    return nullptr;
  }
  Variable* variable = machine->FindVariableQuiet(name);
  if (variable == nullptr) {
    LogError(machine->m_graph->file + ": an action field is bound to variable '" + name +
             "', which neither this graph nor a hosting one declares; it reads as none");
    return nullptr;
  }
  if (!(variable->type() == type)) {
    LogError(machine->m_graph->file + ": an action field of type " + VarTypeName(type) +
             " is bound to variable '" + name + "' of type " + VarTypeName(variable->type()) +
             "; it reads as none");
    return nullptr;
  }
  return variable;
}

Machine::Machine(const Graph& graph, SceneObject* owner, Machine* parent)
    : m_graph(&graph), m_owner(owner), m_parent(parent) {
  // FindVariable hands out pointers into this vector, so it must not grow once anything holds one.
  m_variables.reserve(graph.variables.size());
  for (const VariableDecl& decl : graph.variables) {
    m_variables.emplace_back(decl.name, decl.type, &graph.file);
    if (decl.set) m_variables.back().SetValue(decl.value);
  }
  m_states.resize(graph.states.size());
  m_queue.reserve(8);
}

Machine::~Machine() = default;

void Machine::Prepare() {
  if (m_prepared) return;
  m_prepared = true;
  for (std::size_t s = 0; s < m_graph->states.size(); ++s) {
    const StateDesc& desc = m_graph->states[s];
    StateRun& run = m_states[s];
    for (const ActionSlot& slot : desc.actions) {
      // A skipped slot is missing from both `actions` and `hooks`. The two stay parallel to each
      // other, but their indices can differ from those in desc.actions.
      if (slot.type == nullptr || slot.prototype == nullptr) continue;
      std::unique_ptr<Action> action = slot.type->clone(*slot.prototype);
      action->m_machine = this;
      action->m_state = static_cast<int>(s);
      run.actions.push_back(std::move(action));
      run.hooks.push_back(slot.type->hooks);
    }
    if (desc.subMachine != nullptr) run.child = std::make_unique<Machine>(*desc.subMachine, m_owner, this);
  }
  // A second pass, so that the actions of all states exist before the first OnPrepare runs.
  // Sub-machines follow once their host's actions are prepared.
  for (StateRun& run : m_states)
    for (auto& action : run.actions) CallHook(*action, &Action::OnPrepare);
  for (StateRun& run : m_states)
    if (run.child) run.child->Prepare();
}

void Machine::Run(bool restart) {
  if (m_running) return;
  m_running = true;
  // Only a flag is set here; the next RunTick enters the start state, so no hook runs inside this
  // call.
  if (!m_everRan || restart) {
    m_everRan = true;
    m_needsStart = true;
    return;
  }
  ResumeSubMachines();   // runs on in its active state, and so do the sub-machines that ran in it
}

void Machine::ResumeSubMachines() {
  // While the host state is still entering, its sub-machine has not been started for this visit;
  // EnterNext does that later. A child with no active state has nothing to resume.
  if (m_active < 0 || m_entering) return;
  Machine* child = m_states[m_active].child.get();
  if (child == nullptr || child->m_active < 0) return;
  child->m_running = true;
  child->ResumeSubMachines();
}

void Machine::Stop() {
  if (!m_running) return;
  StopHooks();
}

// Unlike ExitActive, this keeps m_active and m_entered, which lets Run(false) carry on in the same
// state without entering it again.
void Machine::StopHooks() {
  if (Machine* child = ActiveSubMachine()) child->StopHooks();
  m_running = false;   // first: whatever the hooks send is dropped
  if (m_active >= 0) {
    StateRun& run = m_states[m_active];
    for (std::size_t i = 0; i < m_entered && i < run.actions.size(); ++i)
      CallHook(*run.actions[i], &Action::OnMachineStopped);
  }
  m_queue.clear();
  m_barrier = 0;
  m_yielded = false;
  m_childYielded = false;
}

void Machine::SendEvent(EventName event) {
  if (event.IsEmpty()) return;
  Enqueue(Pending{event, 0, Kind::Event, std::nullopt});
}

void Machine::SendEvent(EventName event, VarValue data) {
  if (event.IsEmpty()) return;
  Enqueue(Pending{event, 0, Kind::Event, std::move(data)});
}

void Machine::Enqueue(Pending pending) {
  if (!m_running) return;
  m_queue.push_back(std::move(pending));
}

const std::string& Machine::ActiveStateName() const {
  return m_active >= 0 ? m_graph->states[m_active].name : NoName();
}

const std::string& Machine::PreviousStateName() const {
  return m_previous >= 0 ? m_graph->states[m_previous].name : NoName();
}

bool Machine::ActiveStateHasTransitions() const {
  return m_active >= 0 && !m_graph->states[m_active].on.empty();
}

Machine* Machine::ActiveSubMachine() const {
  if (m_active < 0 || m_entering) return nullptr;
  Machine* child = m_states[m_active].child.get();
  return child != nullptr && child->m_running ? child : nullptr;
}

Variable* Machine::FindVariable(const std::string& name) {
  if (Variable* variable = FindVariableQuiet(name)) return variable;
  if (m_warnedNames.insert(name).second)
    LogWarning(m_graph->file + ": no variable '" + name + "'");
  return nullptr;
}

// Searches from the inside out, so a sub-machine's variable hides one of the same name in its
// host.
Variable* Machine::FindVariableQuiet(const std::string& name) {
  for (Machine* m = this; m != nullptr; m = m->m_parent)
    for (Variable& variable : m->m_variables)
      if (variable.Name() == name) return &variable;
  return nullptr;
}

Machine* Machine::Top() {
  Machine* m = this;
  while (m->m_parent != nullptr) m = m->m_parent;
  return m;
}

void Machine::ResetTickCounters() {
  m_transitionsThisTick = 0;
  m_capped = false;
  m_enteredThisTick = false;
  if (m_active >= 0 && m_states[m_active].child) m_states[m_active].child->ResetTickCounters();
}

void Machine::RunTick(Tick tick) {
  if (!m_running) return;
  // Only the top machine tests the switch; a sub-machine gets its ticks from its host's RunTick.
  if (tick == Tick::Fixed && m_parent == nullptr && !m_handlesPhysicsStep) return;
  if (m_parent == nullptr) ResetTickCounters();
  if (m_needsStart) {
    m_needsStart = false;
    // Without a start state the machine stays without a state; the loader has said why, once.
    if (m_graph->start >= 0) {
      m_previous = -1;
      BeginState(m_graph->start);
    }
  }
  Pump();
  // Returning on m_enteredThisTick also keeps the tick from the sub-machine of a state that was
  // just entered.
  if (!m_running || m_yielded || m_active < 0 || m_enteredThisTick || m_entering) return;

  const std::uint8_t bit = tick == Tick::Fixed ? ACTION_FIXED_UPDATE
                           : tick == Tick::Frame ? ACTION_UPDATE
                                                 : ACTION_LATE_UPDATE;
  void (Action::*hook)() = tick == Tick::Fixed ? &Action::OnFixedUpdate
                           : tick == Tick::Frame ? &Action::OnUpdate
                                                 : &Action::OnLateUpdate;
  const int state = m_active;
  // The visit number is compared, not the state index: a transition from a state to itself keeps
  // the index but starts a new visit, and the remaining hooks of the old visit must not run.
  const std::uint32_t visit = m_visit;
  if (m_graph->states[state].hooks & bit) {
    StateRun& run = m_states[state];
    for (std::size_t i = 0; i < m_entered; ++i) {
      Action& action = *run.actions[i];
      if (action.m_finished || !(run.hooks[i] & bit)) continue;
      CallHook(action, hook);
      Pump();
      if (!m_running || m_yielded || m_visit != visit) return;
    }
  }
  if (Machine* child = ActiveSubMachine()) {
    child->RunTick(tick);
    // Handles what the sub-machine handed up during its tick, then lets it continue if its host
    // state is still active.
    Pump();
  }
}

void Machine::Pump() {
  if (m_pumping) return;   // a hook inside this loop sent something: the loop picks it up
  // Steady state: nothing queued, nothing to enter, no action finished since the last look.
  if (m_queue.size() <= m_barrier && !m_entering && !m_checkFinished && !m_childYielded) return;
  m_pumping = true;
  while (m_running) {
    // Events below the barrier wait. If two are queued when a state begins, the barrier is 2; an
    // event sent by its first enter hook lands at index 2 and is handled before the second action
    // is entered. EnterNext later resets the barrier to 0, releasing the first two.
    if (m_queue.size() > m_barrier && !m_capped) {
      Pending pending = std::move(m_queue[m_barrier]);
      m_queue.erase(m_queue.begin() + static_cast<std::ptrdiff_t>(m_barrier));
      Handle(std::move(pending));
      if (m_yielded) break;   // a child hands its event to the host: let the host handle it first
      continue;
    }
    if (m_entering) {
      EnterNext();
      continue;
    }
    if (m_childYielded) {
      m_childYielded = false;
      Machine* child = m_active >= 0 ? m_states[m_active].child.get() : nullptr;
      // Reached once the host has no event left to handle. If the handed-up event made the host
      // leave its state, ExitActive has cleared both flags and the child is not resumed.
      if (child != nullptr && child->m_running && child->m_yielded) {
        child->m_yielded = false;
        child->Pump();
        continue;
      }
    }
    if (m_checkFinished && !m_capped) {
      m_checkFinished = false;
      // Finishing looks at the state's own transitions alone; globals are not consulted. The event
      // data is reset before the transition so that the enter hooks do not see the value of an
      // earlier event.
      const int target = ActiveStateFinished() ? m_graph->states[m_active].OwnTarget(EventName::Finished()) : -1;
      if (target >= 0) {
        m_eventData.reset();
        TakeTransition(target, EventName::Finished());
        continue;
      }
    }
    break;
  }
  m_pumping = false;
}

void Machine::Handle(Pending pending) {
  if (pending.visit != 0 && pending.visit != m_visit) return;   // sent by a visit that has ended
  m_eventData = std::move(pending.data);
  if (pending.kind == Kind::PreviousState) {
    if (m_previous < 0) {
      LogWarning(m_graph->file + ": state '" + ActiveStateName() +
                 "' asked to go back, but there is no previous state; staying");
      return;
    }
    // TakeTransition records the state being left as the previous one, so going back twice
    // alternates: from B to A, then from A to B.
    TakeTransition(m_previous, EventName());
    return;
  }
  if (m_active < 0) return;
  const StateDesc& state = m_graph->states[m_active];
  int target = state.OwnTarget(pending.event);
  // The ignore list blocks globals only; a transition of the state's own for the same event has
  // already won.
  if (target < 0 && !state.IgnoresGlobal(pending.event)) target = m_graph->GlobalTarget(pending.event);
  if (target >= 0) {
    TakeTransition(target, pending.event);
    return;
  }
  // A sub-machine hands what it does not handle to its host, as if the host state had sent it.
  if (m_parent != nullptr && pending.event != EventName::Finished()) {
    // Stamped with the host's visit, so the host drops the event if it has left that state by the
    // time it is handled.
    m_parent->Enqueue(Pending{pending.event, m_hostVisit, Kind::Event, std::move(m_eventData)});
    // A moved-from optional still holds a value, so it has to be emptied explicitly.
    m_eventData.reset();
    m_yielded = true;
    m_parent->m_childYielded = true;
  }
}

void Machine::TakeTransition(int target, EventName cause) {
  // The 100th transition is still taken; the 101st is refused and the machine stays where it is.
  // If that state is still entering, its remaining enter hooks run, because m_capped does not hold
  // back EnterNext.
  if (++m_transitionsThisTick > MAX_TRANSITIONS_PER_TICK) {
    const std::string via = cause.IsEmpty() ? "going back" : "'" + cause.Name() + "'";
    LogError(m_graph->file + ": more than " + std::to_string(MAX_TRANSITIONS_PER_TICK) +
             " transitions in one tick, the last from '" + ActiveStateName() + "' to '" +
             m_graph->states[target].name + "' on " + via +
             "; dropping the queued events until the next tick");
    m_queue.clear();
    m_barrier = 0;
    m_capped = true;
    m_checkFinished = true;   // look again next tick
    return;
  }
  const int left = m_active;
  if (left >= 0) {
    StateRun& run = m_states[left];
    if (run.child && run.child->m_running) run.child->ExitActive();
    m_visit = 0;   // what the exiting actions send is dropped
    // When the second of three actions causes the transition from its OnEnter, m_entered is 2, so
    // the third is neither entered nor exited.
    for (std::size_t i = 0; i < m_entered && i < run.actions.size(); ++i)
      CallHook(*run.actions[i], &Action::OnExit);
  }
  m_previous = left;
  BeginState(target);
}

void Machine::BeginState(int state) {
  m_active = state;
  // Incremented before use, so the first visit is 1 and 0 stays free to mean no visit.
  m_visit = ++m_visitCounter;
  m_entered = 0;
  m_entering = true;
  m_enteredThisTick = true;
  m_checkFinished = true;
  m_barrier = m_queue.size();
}

void Machine::EnterNext() {
  StateRun& run = m_states[m_active];
  if (m_entered < run.actions.size()) {
    // Counted before the hook runs, so stopping the machine from inside OnEnter still reaches this
    // action.
    Action& action = *run.actions[m_entered++];
    action.m_visit = m_visit;
    // Action objects are reused from visit to visit, so the finished mark of the last one must be
    // cleared.
    action.m_finished = false;
    CallHook(action, &Action::OnEnter);
    return;
  }
  m_entering = false;
  m_barrier = 0;
  if (Machine* child = run.child.get()) {
    // The sub-machine starts over at its start state on each visit of the host, but its variables
    // are not reset and keep their values.
    child->m_running = true;
    child->m_hostVisit = m_visit;
    child->m_previous = -1;
    child->m_queue.clear();
    child->m_barrier = 0;
    if (child->m_graph->start >= 0) {
      child->BeginState(child->m_graph->start);
      child->Pump();
    }
  }
}

bool Machine::ActiveStateFinished() const {
  // During entering, actions not yet reached may still carry the finished mark of an earlier
  // visit.
  if (m_active < 0 || m_entering) return false;
  const StateRun& run = m_states[m_active];
  if (run.child) return false;   // a host state is left only by an event
  for (const auto& action : run.actions)
    if (!action->m_finished) return false;
  return true;
}

void Machine::ExitActive() {
  if (Machine* child = ActiveSubMachine()) child->ExitActive();
  if (m_active >= 0) {
    StateRun& run = m_states[m_active];
    m_visit = 0;
    for (std::size_t i = 0; i < m_entered && i < run.actions.size(); ++i)
      CallHook(*run.actions[i], &Action::OnExit);
  }
  m_running = false;
  // With no active state left, ResumeSubMachines passes this machine over until its host state is
  // entered again.
  m_active = -1;
  m_entering = false;
  m_entered = 0;
  m_queue.clear();
  m_barrier = 0;
  m_yielded = false;
}

void Machine::CallHook(Action& action, void (Action::*hook)()) {
  // Hooks can nest when one drives another machine, so the outer machine is restored afterwards.
  // Exceptions end here, which lets the caller's loop go on to the next action.
  Machine* outer = t_current;
  t_current = this;
  try {
    (action.*hook)();
  } catch (const std::exception& e) {
    LogError(m_graph->file + ": state '" + m_graph->states[action.m_state].name +
             "': an action hook threw: " + e.what());
  } catch (...) {
    LogError(m_graph->file + ": state '" + m_graph->states[action.m_state].name +
             "': an action hook threw");
  }
  t_current = outer;
}

}  // namespace engine::fsm
