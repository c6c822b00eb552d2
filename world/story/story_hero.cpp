#include "world/story/story_hero.h"

#include <string>

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/fsm/action.h"
#include "hero/quib.h"

namespace game {

QuibStats* StoryHeroStats(const engine::fsm::Action& action, std::string_view actionName) {
  if (Quib* quib = Quib::instance()) {
    if (QuibStats* stats = quib->stats()) return stats;
  }
  engine::Log::Warning("[" + engine::FormatFloat(engine::Time::time()) + "] " + std::string(actionName) +
                       " in state '" + action.StateName() + "' of '" + action.Owner().Name() +
                       "': there is no hero to act on");
  return nullptr;
}

}  // namespace game
