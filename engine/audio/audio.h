#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/voice.h"

namespace engine {

/// The sound system: the list of voices, the clock that moves them, and the back-end that
/// plays them. The clock advances every voice by the engine's unscaled frame delta x pitch at
/// the end of each frame, the same with or without a device, so what plays and for how long is
/// exact and repeatable headless. The time scale and the game clock never affect sound.
class Audio {
public:
  /// Opens the back-end: headless tracks without sound; otherwise the SDL2_mixer back-end on a
  /// device, falling back to tracking with one warning when no device opens.
  static void Start(bool headless);
  /// Ends every voice and closes the back-end and the mixer.
  static void Shutdown();
  /// True when sound reaches a device.
  static bool IsAudible();

  /// Moves every voice by `unscaledDelta` x its pitch, ends the ones that reached their end,
  /// then works out volumes and pans and lets the back-end follow. Called once per frame.
  static void EndFrame(float unscaledDelta);

  /// Plays a clip on a voice that belongs to no source (a click in the menus). Pitch is clamped
  /// to 0.01..3, volume to 0..1. Returns the voice id, 0 for an empty clip.
  static std::uint32_t PlayClipOnce(const AudioClip& clip, float volume = 1.0f, float pitch = 1.0f);

  /// Every voice now, in the order they began: what tests read.
  static const std::vector<Voice>& Voices();

  // --- for AudioSource ---
  static std::uint32_t AddVoice(Voice voice);
  static Voice* FindVoice(std::uint32_t id);
  static void RemoveVoice(std::uint32_t id);
  /// Removes the voices of `source` (all of them, or only its one-shots).
  static void RemoveVoicesOf(const AudioSource* source, bool oneShotsOnly);
  /// Pauses or resumes every voice of `source`.
  static void SetPausedOf(const AudioSource* source, bool paused);
};

}  // namespace engine
