/*
 * Finds the level's universe by searching the scenes for its contract.
 */
#include "core/contracts/i_universe.h"

#include "core/base/find_in_scenes.h"

namespace game {

IUniverse* IUniverse::instance() {
  return FindInScenes<IUniverse>();
}

}  // namespace game
