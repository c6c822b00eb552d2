/*
 * Reads the name afresh through the hero and his stats on each call, with an empty string when
 * either is absent.
 */
#include "menus/hud/quib_portrait_model.h"

#include "hero/quib.h"
#include "hero/quib_stats.h"

namespace game {

std::string QuibPortraitModel::quibName() const {
  Quib* quib = Quib::instance();
  QuibStats* stats = quib != nullptr ? quib->stats() : nullptr;
  return stats != nullptr ? stats->description() : std::string();
}

}  // namespace game
