#pragma once

namespace game {

class IDoodad;

/// A shot that fights for whoever fired it: a detector initialised with one as attacker is friendly when
/// the shooter is the hero. Projectiles implement it.
class IShot {
public:
  virtual ~IShot() = default;
  virtual IDoodad* shooter() = 0;
};

}  // namespace game
