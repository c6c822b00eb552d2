#include "presentation/ui/component_sprite.h"

#include "engine/core/scene/scene_object.h"
#include "engine/sprite/frame_sprite.h"
#include "engine/ui/sprite_widget.h"

namespace game {

template <class SpriteComponent>
float ComponentSprite<SpriteComponent>::alpha() {
  SpriteComponent* s = m_sprite.Get();
  return s != nullptr ? s->color().a : 0.0f;
}

template <class SpriteComponent>
void ComponentSprite<SpriteComponent>::SetAlpha(float alpha) {
  SpriteComponent* s = m_sprite.Get();
  if (s == nullptr || s->color().a == alpha) return;
  s->SetColor(s->color().WithAlpha(alpha));
}

template <class SpriteComponent>
engine::Transform& ComponentSprite<SpriteComponent>::transform() {
  SpriteComponent* s = m_sprite.Get();
  return s != nullptr ? s->GetTransform() : *m_owner;
}

template <class SpriteComponent>
bool ComponentSprite<SpriteComponent>::isHidden() {
  SpriteComponent* s = m_sprite.Get();
  return s == nullptr || !s->Object().ActiveSelf();
}

template <class SpriteComponent>
void ComponentSprite<SpriteComponent>::Hide(bool tf) {
  if (SpriteComponent* s = m_sprite.Get()) s->Object().SetActive(!tf);
}

template <class SpriteComponent>
engine::Color ComponentSprite<SpriteComponent>::tintColor() {
  SpriteComponent* s = m_sprite.Get();
  return s != nullptr ? s->color() : engine::Color::White();
}

template <class SpriteComponent>
void ComponentSprite<SpriteComponent>::SetTintColor(engine::Color color) {
  if (SpriteComponent* s = m_sprite.Get()) s->SetColor(color);
}

template class ComponentSprite<engine::FrameSprite>;
template class ComponentSprite<engine::ui::SpriteWidget>;

}  // namespace game
