/*
 * Asks the shared-sound table for one authored id when the component starts.
 */
#include "presentation/audio/autoplay_audio.h"

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "framework/utils/ov_utils.h"

namespace game {

void AutoplayAudio::Fields(engine::FieldSink& f) { f.Add("audioToAutoplay", audioToAutoplay); }

void AutoplayAudio::Start() {
  AudioSingleton* shared = AudioSingleton::instance();
  if (shared == nullptr) {
    engine::Log::Warning("AutoplayAudio on " + OvUtils::FullName(*this) + ": no AudioSingleton; " +
                         AudioSingletonEnumName(audioToAutoplay) + " does not play");
    return;
  }
  // Passing true puts the sound under the shared repeat gap, so of two objects starting within
  // 0.05 s only the first plays.
  shared->PlaySound(audioToAutoplay, true);
}

}  // namespace game
