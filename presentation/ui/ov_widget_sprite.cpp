#include "presentation/ui/ov_widget_sprite.h"

#include <string>

#include "core/base/game_time.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"

namespace game {

namespace {
void LogMissing(const char* what) {
  engine::Log::Error("[" + std::to_string(GameTime::gameTime()) + "] " + what + " needs to be implemented if you need it.");
}
}  // namespace

WidgetSpriteImpl::WidgetSpriteImpl(engine::ui::SpriteWidget* sprite, engine::Transform& owner)
    : m_sprite(sprite), m_owner(&owner) {}

float WidgetSpriteImpl::alpha() {
  engine::ui::SpriteWidget* s = m_sprite.Get();
  return s != nullptr ? s->color().a : 0.0f;
}

void WidgetSpriteImpl::SetAlpha(float alpha) {
  engine::ui::SpriteWidget* s = m_sprite.Get();
  if (s == nullptr || s->color().a == alpha) return;
  s->SetColor(s->color().WithAlpha(alpha));
}

engine::Transform& WidgetSpriteImpl::transform() {
  engine::ui::SpriteWidget* s = m_sprite.Get();
  return s != nullptr ? s->GetTransform() : *m_owner;
}

bool WidgetSpriteImpl::isHidden() {
  engine::ui::SpriteWidget* s = m_sprite.Get();
  return s == nullptr || !s->Object().ActiveSelf();
}

void WidgetSpriteImpl::Hide(bool tf) {
  if (engine::ui::SpriteWidget* s = m_sprite.Get()) s->Object().SetActive(!tf);
}

void WidgetSpriteImpl::SetSize(float, float) { LogMissing("SetSize"); }

float WidgetSpriteImpl::width() {
  LogMissing("width");
  return -1.0f;
}

float WidgetSpriteImpl::height() {
  LogMissing("height");
  return -1.0f;
}

engine::Color WidgetSpriteImpl::tintColor() {
  engine::ui::SpriteWidget* s = m_sprite.Get();
  return s != nullptr ? s->color() : engine::Color::White();
}

void WidgetSpriteImpl::SetTintColor(engine::Color color) {
  if (engine::ui::SpriteWidget* s = m_sprite.Get()) s->SetColor(color);
}

Sprite& OvWidgetSprite::sprite() {
  if (!m_sprite) m_sprite = std::make_unique<WidgetSpriteImpl>(GetComponent<engine::ui::SpriteWidget>(), GetTransform());
  return *m_sprite;
}

}  // namespace game
