#pragma once

#include "engine/fsm/action.h"

namespace engine::fsm {

/// Counts engine frame time (scaled, or unscaled with `realTime`) from its enter; at `seconds` sends
/// `finishedEvent` when set, else finishes. Unset or not above 0: at once, in its enter hook.
/// Waits on the pausable game clock are the game's own actions.
class WaitAction final : public Action {
public:
  void Fields(FieldSink& f) {
    f.Add("seconds", m_seconds);
    f.Add("realTime", m_realTime);
    f.Add("finishedEvent", m_finishedEvent);
  }
  void OnEnter() override;
  void OnUpdate() override;

private:
  void Done();

  FsmFloat m_seconds;
  FsmBool m_realTime{false};
  FsmEvent m_finishedEvent;
  float m_elapsed = 0.0f;   // seconds since enter
};

}  // namespace engine::fsm
