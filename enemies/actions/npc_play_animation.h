#pragma once

#include <string>

#include "enemies/core/npc_action.h"

namespace game {

/// Plays one of `m_clipName` (picked at random) at `speed` and ends at once; a clip that already plays is
/// left alone, speed and all.
class NpcPlayAnimation final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  engine::fsm::FsmArray<std::string> m_clipName;
  engine::fsm::FsmFloat speed{1.0f};
  engine::fsm::FsmEvent finishedEvent;
};

/// Ends once the enemy's animation has stopped playing.
class NpcWaitForAnimationEnd final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void DoUpdate() override;
  engine::fsm::FsmEvent finishEvent;
};

}  // namespace game
