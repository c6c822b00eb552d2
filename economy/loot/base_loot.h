#pragma once

#include "core/base/pool/template_poolable.h"
#include "economy/loot/loot_probes.h"
#include "economy/loot/quib_detector.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Collider;
class Collision;
class FieldSink;
}  // namespace engine

namespace game {

/// What coins and item pickups share: the hero detector on a child, the two anti-tunnelling probes, and
/// the landing that puts loot to sleep on what it fell on (and under it, so it rides a moving platform).
class BaseLoot : public TemplatePoolable {
public:
  /// Terrain: what the landing ray looks for.
  static constexpr int COLLISION_MASK = 1024;

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  /// Places the loot at (x, y, 0) and arms both probes there.
  void InitDonts(engine::Vec2 startPosition);
  /// Stops the loot on the ground below it and parents it to what it stands on.
  void GoToGroundAndSleep(engine::Collider& collided);

  QuibDetector* quibDetector() const { return m_quibDetector.Get(); }

  engine::Ref<QuibDetector> m_quibDetector;
  engine::Ref<DontFallThroughGround> m_dontFallComponent;
  engine::Ref<DontGoThroughCeiling> m_dontGoThroughCeiling;

protected:
  /// A coin in its first physics step, or a pickup already awarded, does not land.
  virtual bool IgnoresLanding() const { return false; }
};

}  // namespace game
