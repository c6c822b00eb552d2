/*
 * Forwards engine updates and destruction to two optional callbacks.
 */
#include "presentation/audio/audio_pool_ticker.h"

#include "engine/core/time/time.h"

namespace game {

void AudioPoolTicker::Update() {
  if (updateFrame) updateFrame(engine::Time::deltaTime());
}

void AudioPoolTicker::OnDestroy() {
  // Moved out first, so a second OnDestroy finds nothing to call.
  std::function<void()> fn = std::move(destroyed);
  destroyed = nullptr;
  updateFrame = nullptr;
  if (fn) fn();
}

}  // namespace game
