#pragma once

#include "engine/core/scene/component.h"
#include "engine/render/material.h"

namespace engine {
class FieldSink;
namespace bone {
class BoneRig;
}
}  // namespace engine

namespace game {

/// Swaps one material of the first bone animation below it for another at its first frame (a boss
/// changes its look this way), and offers the same swap to code.
class SwapAnimationMaterial final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;

  /// Every slot of `boneAnimation` drawing with `fromMaterial` draws with `toMaterial` instead. A slot
  /// holding a private copy of `fromMaterial` (made for a blink, a glow or a hit flash) counts as holding
  /// it. Any argument missing: a warning, and nothing changes. The number of slots changed.
  static int SwapMaterials(engine::bone::BoneRig* boneAnimation, const engine::MaterialRef& fromMaterial,
                           const engine::MaterialRef& toMaterial);

  engine::MaterialRef m_fromMaterial;
  engine::MaterialRef m_toMaterial;
};

}  // namespace game
