/*
 * Passes an action's requests to its machine, tagging queued ones with the visit the action was
 * entered in, so that requests from different visits can be told apart.
 */
#include "engine/fsm/action.h"

#include "engine/fsm/machine.h"

namespace engine::fsm {

void Action::Finish() {
  // A late call from an earlier visit changes nothing, so it cannot finish the action in a newer
  // one.
  if (m_machine != nullptr && m_visit != 0 && m_visit == m_machine->m_visit) {
    m_finished = true;
    m_machine->m_checkFinished = true;
  }
}

void Action::SendEvent(EventName name) {
  if (name.IsEmpty() || m_machine == nullptr) return;
  m_machine->Enqueue(Machine::Pending{name, m_visit, Machine::Kind::Event, std::nullopt});
}

void Action::SendEvent(const FsmEvent& event) {
  if (event.IsNone()) return;
  SendEvent(event.Get());
}

void Action::GoToPreviousState() {
  if (m_machine == nullptr) return;
  m_machine->Enqueue(Machine::Pending{EventName(), m_visit, Machine::Kind::PreviousState, std::nullopt});
}

SceneObject& Action::Owner() const { return *m_machine->Owner(); }

const std::string& Action::StateName() const { return m_machine->GetGraph().states[m_state].name; }

}  // namespace engine::fsm
