/*
 * Builds the coin channel on first call; later calls return the same object.
 */
#include "presentation/audio/keld_audio_channel.h"

namespace game {

const AudioChannel& KeldAudioChannel::COINS() {
  static const AudioChannel coins(1, "coins", 1);
  return coins;
}

}  // namespace game
