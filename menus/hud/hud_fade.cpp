/*
 * Picks the clock for a fade by comparing the active scene's index with the gameplay place's index
 * on each call.
 */
#include "menus/hud/hud_fade.h"

#include "core/base/game_time.h"
#include "engine/core/engine.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/time/time.h"
#include "framework/places/pixel_places.h"

namespace game {

float HudFadeDelta() {
  const bool inGameplay = engine::Engine::Current().Scenes().ActiveSceneIndex() == PixelPlaces::GAMEPLAY()->sceneIx();
  return inGameplay ? GameTime::deltaTime() : engine::Time::deltaTime();
}

}  // namespace game
