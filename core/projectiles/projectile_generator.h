#pragma once

#include "engine/core/math/vec2.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class Transform;
}  // namespace engine

namespace game {

class IDoodad;
class Projectile;

/// Throws unpooled projectiles for boss and enemy attack actions: each throw is a fresh copy of the
/// template, destroyed (not pooled) when it ends.
class ProjectileGenerator final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);

  /// A copy of the template under `parent` at its origin, scale 1 and no world rotation, launched for
  /// `enemy`; null without a template or parent.
  Projectile* Throw(IDoodad* enemy, engine::Vec2 velocity, engine::Transform* parent);

  engine::Ref<Projectile> projectileTemplate;
};

}  // namespace game
