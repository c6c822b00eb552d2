#pragma once

#include "engine/core/math/vec2.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class BaseController;

/// Tests whether the hero's box controller could take a new size where it stands (growing or shrinking
/// from its bottom) against terrain, colliding level objects and the ignore-projectiles layer, and applies
/// it when it fits. The hero looks it up; nothing in the game resizes through it yet.
class QuibCharacterControllerResizer final : public engine::Component {
public:
  /// Terrain (10), colliding level objects (16) and ignore-projectiles (28).
  static constexpr int CHECK_MASK = (1 << 10) | (1 << 16) | (1 << 28);

  void Fields(engine::FieldSink&) {}
  void Awake() override;

  /// Moves and resizes the controller when both checks pass; false (nothing changed) otherwise.
  bool Resize(float newHeight, float newWidth);
  /// Rays up and down of half the new height from the box's two side edges; true when none hits.
  bool CheckHeight(engine::Vec2 center, float newHeight, float newWidth) const;
  /// Rays right and left of half the new width from the same points; true when none hits.
  bool CheckWidth(engine::Vec2 center, float newHeight, float newWidth) const;

private:
  engine::Ref<BaseController> m_characterControl;
};

}  // namespace game
