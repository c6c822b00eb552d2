/*
 * Supplies a sprite back-end over a toolkit sprite widget, made on first request; its size
 * operations only log an error.
 */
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

void WidgetSpriteImpl::SetSize(float, float) { LogMissing("SetSize"); }

float WidgetSpriteImpl::width() {
  LogMissing("width");
  // A negative marker, not a measurement; layout arithmetic must not use it as a length.
  return -1.0f;
}

float WidgetSpriteImpl::height() {
  LogMissing("height");
  return -1.0f;
}

Sprite& OvWidgetSprite::sprite() {
  if (!m_sprite) m_sprite = std::make_unique<WidgetSpriteImpl>(GetComponent<engine::ui::SpriteWidget>(), GetTransform());
  return *m_sprite;
}

}  // namespace game
