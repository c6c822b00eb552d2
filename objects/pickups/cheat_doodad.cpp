/*
 * Grants the Evolve ability through the live hero's stats on use, then plays a sound if the audio
 * singleton exists; without a hero or stats nothing happens.
 */
#include "objects/pickups/cheat_doodad.h"

#include <string>

#include "hero/quib.h"
#include "hero/quib_abilities.h"
#include "hero/quib_stats.h"
#include "presentation/audio/audio_singleton.h"

namespace game {

void CheatDoodad::OnInteract() {
  Quib* quib = Quib::instance();
  QuibStats* stats = quib != nullptr ? quib->stats() : nullptr;
  if (stats == nullptr) return;
  stats->AwardAbility(std::string(QuibAbilities::Evolve));
  if (AudioSingleton* sounds = AudioSingleton::instance()) sounds->PlaySound(AudioSingletonEnum::TreasureOpen, true);
}

}  // namespace game
