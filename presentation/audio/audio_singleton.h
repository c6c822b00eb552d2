#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class ManagedAudioSource;

/// The ids of the sounds many parts of the game share (the hero, enemies, level objects, loot, dialogue
/// text). The numbers are stored in scenes and graphs.
enum class AudioSingletonEnum : int {
  Death = 7,
  GhostAppear = 11,
  TreasureOpen = 15,
  ButtonClick = 21,
  TypewriterBeep = 22,
  HiddenAreaReveal = 31,
  WarpOut = 37,
  SlimeBossGetHit = 46,
  QuibBatProjectile = 47,
  WaterSplash = 48,
};

/// "Death", "WaterSplash", ...; the number for a value without a name.
std::string AudioSingletonEnumName(AudioSingletonEnum id);

/// One row of the shared-sound table.
struct AudioSingletonData {
  AudioSingletonEnum m_id = AudioSingletonEnum::Death;
  engine::AudioClip m_clip;
  void Fields(engine::FieldSink& f);
};

/// The table of shared sounds, one per process: the first one woken is kept across scene loads and later
/// copies remove their own object. Sounds play as one-shots on the default channel.
class AudioSingleton final : public engine::Component {
public:
  /// The shortest time between two repeating shared sounds, of any ids, in real seconds.
  static constexpr float TIME_BETWEEN_REPEATING_SFX = 0.05f;

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void OnDestroy() override;
  void OnAppPause(bool paused) override;

  /// The live instance, or null.
  static AudioSingleton* instance() { return s_instance.Get(); }

  /// Plays every clip the table holds for `id`. Repeating sounds share one short gap across all ids;
  /// others are skipped while the last one played through here still sounds the same clip.
  void PlaySound(AudioSingletonEnum id, bool repeats = false);
  /// The first clip of `id` that plays, as a one-shot, and its handle; null with sound disabled or when
  /// none plays.
  std::shared_ptr<ManagedAudioSource> PlaySoundLoop(AudioSingletonEnum id);
  /// Logs every id that the table holds more than once.
  void CheckForDuplicates() const;

  bool isPaused() const { return m_isPaused; }
  std::vector<AudioSingletonData>& audioList() { return m_audioList; }

private:
  std::string Prefix() const;

  static inline engine::Ref<AudioSingleton> s_instance;

  std::vector<AudioSingletonData> m_audioList;      // editor-set
  std::shared_ptr<ManagedAudioSource> m_myAudio;    // the last play through PlaySound
  float m_timeOfLastRepeatedSfx = -1.0f;            // real seconds; before the start, so the first play goes
  bool m_isPaused = false;
};

}  // namespace game
