/*
 * Adds up frame time on the chosen clock and destroys the object when the total reaches its
 * lifetime.
 */
#include "core/base/visual/destroy_after_x_seconds.h"

#include "core/base/game_time.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"

namespace game {

void DestroyAfterXSeconds::Fields(engine::FieldSink& f) {
  f.Add("lifeDuration", lifeDuration);
  f.Add("useGameTime", useGameTime);
  f.Add("elapsedTime", elapsedTime);
}

void DestroyAfterXSeconds::Update() {
  elapsedTime += useGameTime ? GameTime::deltaTime() : engine::Time::deltaTime();
  // With a lifetime of 0 the first Update already destroys the object; the check avoids a second
  // request.
  if (elapsedTime >= lifeDuration && !Object().IsDestroyRequested()) engine::Destroy(Object());
}

}  // namespace game
