#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class SlamDetector;

/// The hero's combat component: fires the devolution blast (an area slam around the hero) and keeps the
/// effect shown on enemies the hero hits. The hero disables it while dying. The sword projectile comes
/// with the attacks.
class QuibCombatController final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);

  /// The slam detector's attack on behalf of the hero: smash blocks start smashing, hit boxes that take
  /// blast damage take 1.
  void DevoBlast();

  engine::Ref<SlamDetector> m_devoBlastDetector;
  engine::Ref<engine::SceneObject> m_enemyHitEffectTemplate;   // an OvAnim template
};

}  // namespace game
