#pragma once

#include "engine/fsm/action.h"
#include "engine/fsm/value.h"

namespace engine {
class FieldSink;
}  // namespace engine

namespace game {

/// A story step that adds progress to an achievement (the game's completion among them), then finishes.
class AchievementAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmString m_achievementId;
  engine::fsm::FsmFloat m_progress;
};

}  // namespace game
