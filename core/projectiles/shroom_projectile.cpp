/*
 * Swaps gravity for a fixed fall, rewritten every frame once the body's upward speed is gone.
 */
#include "core/projectiles/shroom_projectile.h"

#include <cmath>

#include "engine/core/time/time.h"
#include "engine/physics/rigidbody.h"

namespace game {

void ShroomProjectile::DoOnUpdate() {
  Projectile::DoOnUpdate();
  engine::Rigidbody* body = Body();
  if (body == nullptr || body->Velocity().y > 0.0f) return;
  body->SetUseGravity(false);
  // Sideways speed swings between -0.5 and 0.5, about every 0.63 seconds.
  body->SetVelocity({0.5f * std::sin(10.0f * engine::Time::time()), -FALL_SPEED, 0});
}

}  // namespace game
