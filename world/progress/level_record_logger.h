#pragma once

#include "engine/core/scene/component.h"

namespace game {

class LevelEndReachedEvent;

/// Stores the level's record when its end is reached: completed, with the villagers found, under the
/// save's current level id, and saves the slot at once, so the completion is not lost when the game is
/// closed on the map before the next save point. One per gameplay scene; listens while enabled.
class LevelRecordLogger final : public engine::Component {
public:
  void OnEnable() override;
  void OnDisable() override;

private:
  void OnLevelEndReached(const LevelEndReachedEvent& e);
};

}  // namespace game
