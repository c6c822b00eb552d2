/*
 * Reads and writes a sprite's colour through a reference that may have lost its component, looked
 * up afresh in each call. Placement and hiding are passed to the shared backing helpers, with the
 * owner's transform as the fallback.
 */
#include "presentation/ui/component_sprite.h"

#include "engine/core/scene/scene_object.h"
#include "engine/sprite/frame_sprite.h"
#include "engine/ui/sprite_widget.h"
#include "presentation/ui/backing_component.h"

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
  return BackingTransform(m_sprite, *m_owner);
}

template <class SpriteComponent>
bool ComponentSprite<SpriteComponent>::isHidden() {
  return IsBackingHidden(m_sprite);
}

template <class SpriteComponent>
void ComponentSprite<SpriteComponent>::Hide(bool tf) {
  HideBacking(m_sprite, tf);
}

template <class SpriteComponent>
engine::Color ComponentSprite<SpriteComponent>::tintColor() {
  SpriteComponent* s = m_sprite.Get();
  // A missing component reads as an untinted white here, although alpha() reports 0 for it.
  return s != nullptr ? s->color() : engine::Color::White();
}

template <class SpriteComponent>
void ComponentSprite<SpriteComponent>::SetTintColor(engine::Color color) {
  if (SpriteComponent* s = m_sprite.Get()) s->SetColor(color);
}

// The member bodies live in this file, so a further component type needs its own instantiation
// here, matched by an extern declaration in the header.
template class ComponentSprite<engine::FrameSprite>;
template class ComponentSprite<engine::ui::SpriteWidget>;

}  // namespace game
