#pragma once

#include <memory>

#include "engine/core/scene/ref.h"
#include "presentation/ui/component_sprite.h"
#include "presentation/ui/ov_sprite.h"

namespace engine {
class FieldSink;
class FrameSprite;
}  // namespace engine

namespace game {

/// A sprite back-end over a sprite-frame sprite: alpha written only when it changes, sizes from the
/// sprite's bounds; SetSize is not offered (it logs an error).
class FrameSpriteImpl final : public ComponentSprite<engine::FrameSprite> {
public:
  using ComponentSprite::ComponentSprite;

  void SetSize(float w, float h) override;
  float width() override;
  float height() override;
};

/// The sprite facade over the sprite-frame sprite on its own object.
class OvFrameSprite final : public OvSprite {
public:
  void Fields(engine::FieldSink&) {}
  Sprite& sprite() override;

private:
  std::unique_ptr<FrameSpriteImpl> m_sprite;
};

}  // namespace game
