#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Collider;
class FieldSink;
}  // namespace engine

namespace game {

class Npc;

/// The shielded Stekelon's shield, on its trigger object. A blow of the hero's while he holds his
/// "weapon" breaks it ("shieldBreak" to the enemy's machine, its hit box bared, the shield gone); any other
/// blow of his is blocked ("shieldBlock"). A blow of his is a strike (a collider tagged "attack" whose
/// object or one above carries the hero) or a shot he is credited with (an `AnimationHitDetector` whose
/// attacker is the hero, a batted projectile or his sword's). Anything else — an enemy's projectile, the
/// Stekelon's own throw leaving through its shield — changes nothing.
class ShieldStekelonAttackDetector final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void OnTriggerEnter(engine::Collider& other) override;

  /// Whether `other` is one of the hero's blows.
  static bool IsHeroBlow(const engine::Collider& other);

  engine::Ref<Npc> m_character;
};

}  // namespace game
