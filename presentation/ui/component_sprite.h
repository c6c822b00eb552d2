#pragma once

#include "engine/core/scene/ref.h"
#include "presentation/ui/ui_interfaces.h"

namespace engine {
class FrameSprite;
}
namespace engine::ui {
class SpriteWidget;
}

namespace game {

/// The part of a sprite back-end over a coloured component on some object (a sprite-frame sprite, a
/// toolkit sprite): alpha and tint go through the component's colour, the alpha only when it changes;
/// hiding sets its object inactive; while the component is missing the owner answers transform(), the
/// sprite reads as hidden and nothing is written. Sizes are left to the back-end built on it.
template <class SpriteComponent>
class ComponentSprite : public Sprite {
public:
  ComponentSprite(SpriteComponent* sprite, engine::Transform& owner) : m_sprite(sprite), m_owner(&owner) {}

  float alpha() override;
  void SetAlpha(float alpha) override;
  engine::Transform& transform() override;
  bool isHidden() override;
  void Hide(bool tf) override;
  engine::Color tintColor() override;
  void SetTintColor(engine::Color color) override;

protected:
  engine::Ref<SpriteComponent> m_sprite;
  engine::Transform* m_owner;
};

// Made once, in component_sprite.cpp, for the components the game draws sprites with.
extern template class ComponentSprite<engine::FrameSprite>;
extern template class ComponentSprite<engine::ui::SpriteWidget>;

}  // namespace game
