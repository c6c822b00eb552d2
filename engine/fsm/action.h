#pragma once

#include <cstdint>
#include <string>

#include "engine/fsm/event_name.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/fsm/fsm_field_kinds.h"
#include "engine/fsm/value.h"

namespace engine {
class SceneObject;
}

namespace engine::fsm {

class Machine;

/// Base of every state-machine action. A graph state lists actions; each machine makes one object per
/// action slot when it wakes and keeps it for its whole life: fields survive re-entries and restarts,
/// and the runtime never resets them, so an action that needs fresh state sets it in OnEnter.
///
/// Hook order in one visit of a state: OnEnter (in list order), then each tick OnFixedUpdate (only
/// while the machine handles physics steps), OnUpdate and OnLateUpdate until the action finishes or
/// the state is left, then OnExit. A machine that stops (disabled, deactivated, destroyed) runs no
/// OnExit; OnMachineStopped runs instead, so clean-up that must not be skipped goes there as well.
/// Only hooks a class overrides are called. Authored fields are declared once, as for components:
///   void Fields(engine::FieldSink& f) { f.Add("m_speed", m_speed); f.Add("m_landed", m_landed); }
/// and the class is registered with registry.AddAction<T>("Name").Sends({...}).
class Action {
public:
  virtual ~Action() = default;

  /// Once per action object, when the machine wakes and loads its graph, before any other hook;
  /// also for a machine that is disabled at that point.
  virtual void OnPrepare() {}
  /// The state was entered. An event sent here leaves the state as soon as this returns: later
  /// actions of the state are then neither entered nor exited.
  virtual void OnEnter() {}
  /// Every frame while the state is active and this action has not finished. Not in the tick that
  /// entered the state.
  virtual void OnUpdate() {}
  /// Every physics step, only while the machine handles physics steps.
  virtual void OnFixedUpdate() {}
  /// Every frame after all frame updates.
  virtual void OnLateUpdate() {}
  /// The state is being left by a transition; only for actions entered in this visit. Events this
  /// action sends from here are dropped.
  virtual void OnExit() {}
  /// The machine stopped while this action's state was active (and the action entered).
  virtual void OnMachineStopped() {}

  /// For the graph lint: whether the events named in this action's event fields are sent to its own
  /// machine, so that its state needs a transition for each. An action that hands them to other
  /// machines (another object, a tag, every machine) says no; its class's Sends list is checked either way.
  virtual bool SendsFieldEventsToOwnMachine() const { return true; }

  /// No more frame, physics-step or late hooks in this visit; the rest of the current hook still runs.
  /// A finished action keeps its subscriptions and may still send events while its state is active.
  void Finish();
  bool IsFinished() const { return m_finished; }

  /// Queues an event on the own machine. An empty name, or an unset event field, sends nothing.
  /// Events from a visit of the state that is no longer active are dropped.
  void SendEvent(EventName name);
  void SendEvent(const FsmEvent& event);
  /// Returns to the state the machine came from, as if this action had sent an event leading there.
  /// Without a previous state it logs a warning and does nothing.
  void GoToPreviousState();

  fsm::Machine& Machine() const { return *m_machine; }
  SceneObject& Owner() const;
  const std::string& StateName() const;

private:
  friend class fsm::Machine;

  fsm::Machine* m_machine = nullptr;
  int m_state = -1;              // index of the state this slot belongs to
  std::uint32_t m_visit = NOT_ENTERED;   // the state visit this action was last entered in
  static constexpr std::uint32_t NOT_ENTERED = 0xFFFFFFFFu;
  bool m_finished = false;
};

}  // namespace engine::fsm

#include "engine/fsm/action_types.h"   // registry.AddAction<T> wherever an action is declared
