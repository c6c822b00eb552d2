/*
 * Measures a frame sprite by its current bounds, with 0 for a missing sprite, and builds the
 * back-end for the facade.
 */
#include "presentation/ui/ov_frame_sprite.h"

#include <string>

#include "core/base/game_time.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/sprite/frame_sprite.h"

namespace game {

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

Sprite& OvFrameSprite::sprite() {
  // The sprite component is looked up once, on the first call; the facade owns the result, so the
  // returned reference must not outlive it.
  if (!m_sprite) m_sprite = std::make_unique<FrameSpriteImpl>(GetComponent<engine::FrameSprite>(), GetTransform());
  return *m_sprite;
}

}  // namespace game
