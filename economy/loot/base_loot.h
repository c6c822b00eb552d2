#pragma once

#include "core/base/pool/template_poolable.h"
#include "economy/loot/quib_detector.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Collision;
class FieldSink;
}  // namespace engine

namespace game {

/// What coins and item pickups share: the hero detector on a child.
class BaseLoot : public TemplatePoolable {
public:
  /// Terrain: what the landing ray looks for.
  static constexpr int COLLISION_MASK = 1024;

  void Fields(engine::FieldSink& f);
  void Awake() override;

  QuibDetector* quibDetector() const { return m_quibDetector.Get(); }

  engine::Ref<QuibDetector> m_quibDetector;
};

}  // namespace game
