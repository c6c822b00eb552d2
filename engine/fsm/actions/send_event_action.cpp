/*
 * Sends one event by the route its target selects, all within the enter hook; Finish runs on each
 * path, so an unset event or a missing object does not hold the state up.
 */
#include "engine/fsm/actions/send_event_action.h"

#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_log.h"
#include "engine/fsm/machine.h"

namespace engine::fsm {

void SendEventAction::OnEnter() {
  if (!m_event.IsNone()) {
    const EventName event = m_event.Get();
    switch (m_target) {
      case SendTarget::Self:
        SendEvent(event);
        break;
      case SendTarget::Object:
        // An object value that holds an asset path has no scene object and ends in the warning
        // too.
        if (SceneObject* object = m_object.Get().object.Get()) {
          Fsm::SendEventToObject(*object, event);
        } else {
          LogWarning(Machine().GetGraph().file + ": state '" + StateName() + "': SendEvent '" + event.Name() +
                     "': no scene object to send to; nothing sent");
        }
        break;
      case SendTarget::Tag:
        Fsm::SendEventToTag(m_tag.Get(), event);
        break;
      case SendTarget::Broadcast:
        Fsm::Broadcast(event);
        break;
    }
  }
  Finish();
}

}  // namespace engine::fsm
