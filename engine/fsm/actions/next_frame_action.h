#pragma once

#include <cstdint>

#include "engine/fsm/action.h"

namespace engine::fsm {

/// In its first frame hook of a frame after the one it was entered in (entered during a physics step
/// counts as that frame), sends `event` when set, else finishes.
class NextFrameAction final : public Action {
public:
  void Fields(FieldSink& f) {
    f.Add("event", m_event);
  }
  void OnEnter() override;
  void OnUpdate() override;

private:
  FsmEvent m_event;
  std::int64_t m_enteredFrame = 0;
};

}  // namespace engine::fsm
