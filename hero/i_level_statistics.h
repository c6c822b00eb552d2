#pragma once

#include <optional>

#include "engine/core/math/vec2.h"

namespace game {

/// The part of a checkpoint snapshot the hero returns to after a death.
struct QuibCheckpointSnapshot {
  engine::Vec2 quibPosition;   // the hero's controller position at the checkpoint
  int quibLevel = 1;           // his form then
  int maxLevel = 1;            // the highest form he could reach then
};

/// What the hero reads of the running level's statistics before the world subsystem exists. The world's
/// LevelStatistics implements it; the hero finds it by interface on a scene object at the moment of use,
/// and reads a missing one as "no checkpoint reached, level not cleared". Tests use a stub.
class ILevelStatistics {
public:
  virtual ~ILevelStatistics() = default;

  /// The level end has been reached (the hero then takes no damage).
  virtual bool levelCleared() const = 0;
  /// The snapshot of the last checkpoint reached in this level; none before the first one.
  virtual std::optional<QuibCheckpointSnapshot> lastCheckpoint() const = 0;
};

}  // namespace game
