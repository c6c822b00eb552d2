#pragma once

#include "presentation/audio/audio_channel.h"

namespace game {

/// The coin channel (id 1, "coins", one play at a time), registered the first time it is asked for.
/// Nothing plays on it yet.
class KeldAudioChannel {
public:
  static const AudioChannel& COINS();
};

}  // namespace game
