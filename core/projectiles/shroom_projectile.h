#pragma once

#include "core/projectiles/projectile.h"

namespace game {

/// A spore: rises as launched, then, once it stops rising, drifts down at 2 units per second with a
/// sideways wobble and no gravity.
class ShroomProjectile final : public Projectile {
public:
  static constexpr float FALL_SPEED = 2.0f;  // units per second

  void Fields(engine::FieldSink& f) { Projectile::Fields(f); }
  void DoOnUpdate() override;
};

}  // namespace game
