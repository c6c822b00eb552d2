#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class SlamDetector;

/// The hero's combat component: fires the devolution blast (an area slam around the hero), throws the
/// sword of the "Cerberus" upgrade with each strike at full health, and keeps the effect shown on enemies
/// the hero hits. The hero disables it while dying.
class QuibCombatController final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);

  /// The slam detector's attack on behalf of the hero: smash blocks start smashing, hit boxes that take
  /// blast damage take 1.
  void DevoBlast();
  /// With a "Cerberus" held, the "weapon" ability and full health: one sword projectile from
  /// m_cerebusStart, flying ahead at 10 units a second and gone after 10 s.
  void CerebusSwordAttack();

  static constexpr float CEREBUS_SPEED = 10.0f;
  static constexpr float CEREBUS_LIFETIME = 10.0f;   // seconds

  engine::Ref<SlamDetector> m_devoBlastDetector;
  engine::Ref<engine::SceneObject> m_cerebusProjectile;   // a Projectile template
  engine::Ref<engine::SceneObject> m_cerebusStart;
  engine::Ref<engine::SceneObject> m_enemyHitEffectTemplate;   // an OvAnim template
};

}  // namespace game
