#pragma once

#include <vector>

#include "engine/core/scene/component.h"

namespace engine {
class Collider;
class FieldSink;
}  // namespace engine

namespace game {

class IDoodad;

/// Hurts everything in a sphere at once: the hero's devolution blast and an exploding enemy.
class SlamDetector final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);

  /// Breaks blocks in range (every smash block with m_destroySmashBlocks, else only devolution blocks)
  /// and, with m_damageEnemies, deals a DevoBlast hit of 1 to hit boxes that take them. Hits are credited
  /// to `attacker`.
  void Attack(IDoodad* attacker);
  /// Hurts the hero by 1 from `attacker`'s position when the hero's controller is in range.
  void AttackQuib(IDoodad* attacker);

  float m_radius = 0.0f;  // world units
  bool m_destroySmashBlocks = false;
  bool m_damageEnemies = false;

private:
  std::vector<engine::Collider*> m_found;  // reused between slams
};

}  // namespace game
