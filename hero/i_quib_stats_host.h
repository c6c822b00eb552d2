#pragma once

#include "engine/core/math/vec3.h"

namespace game {

/// The hero as his stats need him for a change of form, until the hero component and its per-form
/// animation controllers exist: the hero component implements this on his own object (where QuibStats
/// sits) from his transform, his character controller, his form controllers and his effects. Tests
/// implement it with a stub.
class IQuibStatsHost {
public:
  virtual ~IQuibStatsHost() = default;

  /// Where the hero is (the fit measure's rays start here).
  virtual engine::Vec3 quibPosition() const = 0;
  /// The layers the hero's character controller collides with now (the fit measure's rays hit these).
  virtual int controllerCollisionMask() const = 0;
  /// How many forms the hero has (form controllers); levels run from 1 to this.
  virtual int formCount() const = 0;
  /// The character-controller height of the form at `formIndex` (0-based), 0 <= formIndex < formCount.
  virtual float FormControllerHeight(int formIndex) const = 0;
  /// The effects of an evolution and of a devolution.
  virtual void Ding() = 0;
  virtual void Devolve() = 0;
};

}  // namespace game
