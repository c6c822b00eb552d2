#pragma once

#include <memory>

#include "engine/core/scene/ref.h"
#include "engine/ui/sprite_widget.h"
#include "presentation/ui/component_sprite.h"
#include "presentation/ui/ov_sprite.h"

namespace engine {
class FieldSink;
}

namespace game {

/// A sprite back-end over a toolkit sprite. Alpha is written only when it changes; sizes are not
/// offered (they log an error and answer -1).
class WidgetSpriteImpl final : public ComponentSprite<engine::ui::SpriteWidget> {
public:
  using ComponentSprite::ComponentSprite;

  void SetSize(float w, float h) override;
  float width() override;
  float height() override;
};

/// The sprite facade over the toolkit sprite on its own object.
class OvWidgetSprite final : public OvSprite {
public:
  void Fields(engine::FieldSink&) {}
  Sprite& sprite() override;

private:
  std::unique_ptr<WidgetSpriteImpl> m_sprite;
};

}  // namespace game
