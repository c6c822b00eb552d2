#include "presentation/ui/ov_frame_sprite.h"

#include <string>

#include "core/base/game_time.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/sprite/frame_sprite.h"

namespace game {

FrameSpriteImpl::FrameSpriteImpl(engine::FrameSprite* sprite, engine::Transform& owner) : m_sprite(sprite), m_owner(&owner) {}

float FrameSpriteImpl::alpha() {
  engine::FrameSprite* s = m_sprite.Get();
  return s != nullptr ? s->color().a : 0.0f;
}

void FrameSpriteImpl::SetAlpha(float alpha) {
  engine::FrameSprite* s = m_sprite.Get();
  if (s == nullptr || s->color().a == alpha) return;
  s->SetColor(s->color().WithAlpha(alpha));
}

engine::Transform& FrameSpriteImpl::transform() {
  engine::FrameSprite* s = m_sprite.Get();
  return s != nullptr ? s->GetTransform() : *m_owner;
}

bool FrameSpriteImpl::isHidden() {
  engine::FrameSprite* s = m_sprite.Get();
  return s == nullptr || !s->Object().ActiveSelf();
}

void FrameSpriteImpl::Hide(bool tf) {
  if (engine::FrameSprite* s = m_sprite.Get()) s->Object().SetActive(!tf);
}

void FrameSpriteImpl::SetSize(float, float) {
  engine::Log::Error("[" + std::to_string(GameTime::gameTime()) + "] SetSize needs to be implemented if you need it.");
}

float FrameSpriteImpl::width() {
  engine::FrameSprite* s = m_sprite.Get();
  return s != nullptr ? s->bounds().Size().x : 0.0f;
}

float FrameSpriteImpl::height() {
  engine::FrameSprite* s = m_sprite.Get();
  return s != nullptr ? s->bounds().Size().y : 0.0f;
}

engine::Color FrameSpriteImpl::tintColor() {
  engine::FrameSprite* s = m_sprite.Get();
  return s != nullptr ? s->color() : engine::Color::White();
}

void FrameSpriteImpl::SetTintColor(engine::Color color) {
  if (engine::FrameSprite* s = m_sprite.Get()) s->SetColor(color);
}

Sprite& OvFrameSprite::sprite() {
  if (!m_sprite) m_sprite = std::make_unique<FrameSpriteImpl>(GetComponent<engine::FrameSprite>(), GetTransform());
  return *m_sprite;
}

}  // namespace game
