#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioSource;

/// What a voice belongs to: a source's own playback, a one-shot on a source, or a free one-shot.
enum class VoiceKind : std::uint8_t { Source, OneShot, Free };

/// One sound playing (or paused): the unit the clock advances and the back-ends play. Voices
/// live in Audio's list; a source reaches its own by id.
struct Voice {
  std::uint32_t id = 0;
  VoiceKind kind = VoiceKind::Free;
  AudioClip clip;                    // kept alive for as long as the voice exists
  AudioSource* source = nullptr;     // owner of Source and OneShot voices; it removes them on destruction
  float time = 0.0f;                 // seconds into the clip
  float pitch = 1.0f;                // Free voices only; the others follow their source
  float volumeScale = 1.0f;          // one-shot volume scale, or the free voice's volume
  bool paused = false;               // by Pause(); the listener's pause is not stored here
  bool seeked = true;                // time set by hand (or just begun): a mixer restarts it from `time`

  // Worked out at the end of every frame, from the source and the listener:
  float volume = 0.0f;               // 0..1, everything applied
  float pan = 0.0f;                  // -1 left .. 1 right
  float effectivePitch = 1.0f;
  bool loop = false;
  bool silent = false;               // paused by the listener or by Pause()
  bool heard = true;                 // false when the mixer had no channel left for it
};

}  // namespace engine
