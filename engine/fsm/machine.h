#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/fsm/graph.h"
#include "engine/fsm/variable.h"

namespace engine {
class SceneObject;
}

namespace engine::fsm {

/// The tick a machine is run in: the physics step, the frame, or after all frame updates.
enum class Tick : std::uint8_t { Fixed, Frame, Late };

/// Most transitions one machine takes in one tick; beyond it the machine logs and waits for the next
/// tick, so a cycle of states that finish at once cannot hang the frame.
inline constexpr int MAX_TRANSITIONS_PER_TICK = 100;

/// One running instance of a graph: the active state, the action objects, the variables and the event
/// queue. The Fsm component owns the top machine; a state with a sub-machine owns a child Machine that
/// runs while the state is active. The timing rules:
///  - Every event is queued. The machine handles its queue after each hook call it makes and at the
///    start of each tick; events sent from elsewhere (code, other machines) therefore wait for the
///    machine's next tick and never run a graph inside the sender's call.
///  - An event or Finish() from a visit of a state that is no longer active is dropped; an event that
///    matches no transition (own, then the globals the state does not ignore) is ignored silently.
///  - A transition exits the sub-machine, then the actions entered in the visit (in list order; their
///    own events are dropped), then enters the new state's actions in list order, handling the events
///    each enter hook sends before the next action is entered; the sub-machine starts after them.
///    Events queued before the new state's enter hooks began are handled once they are done.
///  - When the queue is empty and all actions of a state without sub-machine have finished, its
///    "FINISHED" transition is taken in the same tick (a state without actions counts as finished).
///  - A state entered in a tick gets no frame, physics-step or late hook in that tick.
///  - Stopping runs no exit hook: OnMachineStopped on the entered actions (innermost machine first),
///    the queue is cleared and events sent while stopped are dropped.
class Machine {
public:
  Machine(const Graph& graph, SceneObject* owner, Machine* parent = nullptr);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // ---- For code and actions.

  /// Queues `event`, optionally with one value of any variable type (CurrentEventData). An empty name
  /// sends nothing; a stopped machine drops it.
  void SendEvent(EventName event);
  void SendEvent(EventName event, VarValue data);
  bool HasState(const std::string& name) const { return m_graph->FindState(name) >= 0; }
  /// "" while no state is active (before the first tick, or without a start state).
  const std::string& ActiveStateName() const;
  const std::string& PreviousStateName() const;
  /// Whether the active state has transitions of its own, "FINISHED" included; globals do not count.
  bool ActiveStateHasTransitions() const;
  /// The sub-machine of the active state while it runs, else nullptr.
  Machine* ActiveSubMachine() const;
  /// Calls fn(Machine&) for each running sub-machine, outermost first.
  template <class Fn>
  void ForEachActiveSubMachine(Fn&& fn) const {
    for (Machine* m = ActiveSubMachine(); m != nullptr; m = m->ActiveSubMachine()) fn(*m);
  }
  /// The variable `name` of this machine, else of its hosts; nullptr (with a warning, once per name)
  /// when none declares it.
  Variable* FindVariable(const std::string& name);
  const std::string& GraphName() const { return m_graph->name; }
  const Graph& GetGraph() const { return *m_graph; }
  /// The value sent with the event being handled: set from the moment an event is handled (during the
  /// enter hooks of the transition it causes) until the next one is; nullopt for events without data.
  const std::optional<VarValue>& CurrentEventData() const { return m_eventData; }
  /// Physics steps are switched on for a machine with its sub-machines: asking a sub-machine asks the
  /// top machine, which ticks them all.
  bool handlesPhysicsStep() const { return const_cast<Machine*>(this)->Top()->m_handlesPhysicsStep; }
  void SetHandlesPhysicsStep(bool handles) { Top()->m_handlesPhysicsStep = handles; }
  SceneObject* Owner() const { return m_owner; }
  Machine* Parent() const { return m_parent; }
  bool IsRunning() const { return m_running; }

  // ---- Driven by the Fsm component (and by tests).

  /// Makes the action objects and calls OnPrepare on each, sub-machines included. Once.
  void Prepare();
  /// Starts or stops the machine. Starting enters the start state at the next tick when the machine
  /// never ran or `restart` is set; otherwise it runs on in its active state. Stopping: see above.
  void Run(bool restart);
  void Stop();
  /// One tick: start if due, handle the queue, then the hook of the tick for each action of the active
  /// state, then the sub-machine. A Fixed tick is skipped unless the machine handles physics steps.
  void RunTick(Tick tick);
  /// Top machines only: the variable overrides of the scene or template file, written before start.
  std::vector<Variable>& Variables() { return m_variables; }

private:
  enum class Kind : std::uint8_t { Event, PreviousState };
  struct Pending {
    EventName event;
    std::uint32_t visit = 0;   // the state visit that sent it; 0 from code, always handled
    Kind kind = Kind::Event;
    std::optional<VarValue> data;
  };
  struct StateRun {
    std::vector<std::unique_ptr<Action>> actions;
    std::vector<std::uint8_t> hooks;   // ActionHook bits per action
    std::unique_ptr<Machine> child;
  };

  friend class Action;
  friend Variable* detail::BindVariable(const std::string&, VarType, bool&);

  void Enqueue(Pending pending);
  void Pump();
  void Handle(Pending pending);
  void TakeTransition(int target, EventName cause);
  void BeginState(int state);
  void EnterNext();
  bool ActiveStateFinished() const;
  void ExitActive();         // a child whose host state is left
  void StopHooks();          // OnMachineStopped, innermost first
  void ResetTickCounters();
  void ResumeSubMachines();
  void CallHook(Action& action, void (Action::*hook)());
  Variable* FindVariableQuiet(const std::string& name);
  Machine* Top();

  const Graph* m_graph;
  SceneObject* m_owner;
  Machine* m_parent;
  std::vector<Variable> m_variables;
  std::vector<StateRun> m_states;

  std::vector<Pending> m_queue;
  std::size_t m_barrier = 0;        // events before it wait for the running enter phase to end
  std::optional<VarValue> m_eventData;

  int m_active = -1;
  int m_previous = -1;
  std::uint32_t m_visit = 0;        // the active visit; 0 while none is (or while exiting)
  std::uint32_t m_visitCounter = 0;
  std::uint32_t m_hostVisit = 0;    // a child: the host state's visit it runs in
  std::size_t m_entered = 0;        // actions of the active visit whose OnEnter has been called
  bool m_entering = false;          // the active state's enter hooks are still being called
  bool m_prepared = false;
  bool m_running = false;
  bool m_everRan = false;
  bool m_needsStart = false;
  bool m_handlesPhysicsStep = false;
  bool m_pumping = false;
  bool m_yielded = false;           // a child handed an event up; its host handles it first
  bool m_childYielded = false;      // the active sub-machine yielded and waits to be resumed
  bool m_checkFinished = false;     // an action finished or a state was entered since the last look
  bool m_capped = false;            // the transition cap was hit in this tick
  bool m_enteredThisTick = false;
  int m_transitionsThisTick = 0;
  std::unordered_set<std::string> m_warnedNames;   // unknown variable names already warned about
};

}  // namespace engine::fsm
