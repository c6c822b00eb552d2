/*
 * Walks up the transform tree from a given point to find the nearest enemy, the starting object
 * included.
 */
#include "enemies/core/find_character.h"

#include "engine/core/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "enemies/core/npc.h"

namespace game {

Npc* FindCharacter(engine::Transform& start) {
  for (engine::Transform* at = &start; at != nullptr; at = at->Parent()) {
    if (Npc* npc = at->Object().GetComponent<Npc>()) return npc;
  }
  if (engine::Application::isDevelopmentBuild()) {
    // Real time is read only while an engine exists; without one the warning shows 0 instead of
    // asking a clock that may not be there.
    const float since = engine::Engine::CurrentOrNull() != nullptr ? engine::Time::realTime() : 0.0f;
    engine::Log::Warning("[" + engine::FormatFloat(since) + "] Could not find a parent character.", &start.Object());
  }
  return nullptr;
}

}  // namespace game
