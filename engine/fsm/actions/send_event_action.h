#pragma once

#include "engine/fsm/action.h"
#include "engine/fsm/any_value.h"

namespace engine::fsm {

enum class SendTarget { Self, Object, Tag, Broadcast };

/// On enter sends `event` to its own machine, to every machine on `object`, to every machine on active
/// objects tagged `tag`, or to every enabled machine; then finishes. Story graphs reach the hero's
/// machine this way.
class SendEventAction final : public Action {
public:
  void Fields(FieldSink& f) {
    f.Add("event", m_event);
    f.Add("target", m_target);
    f.Add("object", m_object);
    f.Add("tag", m_tag);
  }
  void OnEnter() override;
  /// Only an event for its own machine needs a transition in this graph; the others are the receivers'.
  bool SendsFieldEventsToOwnMachine() const override { return m_target == SendTarget::Self; }

private:
  FsmEvent m_event;
  SendTarget m_target = SendTarget::Self;
  FsmObject m_object;
  FsmString m_tag;
};

}  // namespace engine::fsm
