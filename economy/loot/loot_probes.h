#pragma once

#include <cstdint>

#include "engine/core/math/vec2.h"
#include "engine/core/scene/component.h"

namespace engine {
class Collider;
class FieldSink;
class Rigidbody;
}  // namespace engine

namespace game {

/// What both anti-tunnelling probes of a loot object share: a small coin falling fast enough passes a thin
/// floor (or, thrown up, a thin ceiling) within one physics step, so each step they cast a ray along the
/// edge's travel since the last step and put the loot back on the near side of what it crossed.
class LootProbe : public engine::Component {
public:
  /// Terrain and the level objects as solid as terrain.
  static constexpr int DEFAULT_LAYERS = 66560;

  void Fields(engine::FieldSink& f);
  void FixedUpdate() override;

  /// Moves the loot to (x, y, 0) and records its edge there, so the jump is not taken for a fall.
  void UpdatePosition(engine::Vec2 currentWorldPosition);

  int m_collisionLayers = DEFAULT_LAYERS;

protected:
  /// +1 for the top edge, -1 for the bottom one.
  virtual float Side() const = 0;
  /// After the loot was put back at the hit: the ground probe also puts it to sleep.
  virtual void Settle(engine::Rigidbody& body) { (void)body; }

  engine::Vec2 m_edgeLastFrame{};
  bool m_colliderEnabledLastFrame = false;

private:
  engine::Vec2 Edge(const engine::Collider& collider) const;
};

/// Keeps falling loot from passing through thin floors; the loot lands asleep where it struck.
class DontFallThroughGround final : public LootProbe {
protected:
  float Side() const override { return -1.0f; }
  void Settle(engine::Rigidbody& body) override;
};

/// Keeps loot thrown upwards from passing through thin ceilings.
class DontGoThroughCeiling final : public LootProbe {
protected:
  float Side() const override { return 1.0f; }
};

}  // namespace game
