#pragma once

#include <string>

#include "enemies/core/npc_action.h"
#include "enemies/core/one_step_action.h"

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

/// Plays `m_clipNames` one after another, each to its end, then ends.
class PlaySequencedAnimationAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmArray<std::string> m_clipNames;
  engine::fsm::FsmEvent finishedEvent;

private:
  std::size_t m_index = 0;
  bool m_playing = false;
};

/// Shows (`enable`) or hides the enemy's art object; finishes.
class NpcActivateCharacterAnimation final : public NpcOneStepAction {
public:
  void Fields(engine::FieldSink& f);
  void Act() override;
  engine::fsm::FsmBool enable{true};
};

}  // namespace game
