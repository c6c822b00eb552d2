#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer_device.h"

struct Mix_Chunk;

namespace engine {

/// Plays voices through SDL2_mixer on a sound device. Each heard voice holds one of the
/// mixer's channels; the engine's clock, not the mixer, decides when a voice ends. SDL2_mixer
/// has no per-channel pitch, so a pitched voice plays a resampled copy of its clip, made once
/// per (clip, pitch rounded to 0.01) and kept while the clip lives.
class SdlAudioBackend final : public AudioBackend {
public:
  ~SdlAudioBackend() override;
  void Sync(std::vector<Voice>& voices) override;
  void Ended(const Voice& voice) override;
  bool IsAudible() const override { return true; }

  /// Linear resampling of interleaved stereo: the copy played at `pitch` sounds that much higher
  /// and lasts 1 / pitch as long.
  static std::vector<std::int16_t> Resample(const std::vector<std::int16_t>& pcm, float pitch);

private:
  struct Channel {
    std::uint32_t voice = 0;      // 0 when free
    Mix_Chunk* chunk = nullptr;   // a view into PCM owned by the clip or the resampled cache
    int pitchKey = 100;           // pitch x 100 of the PCM it plays
    float lastTime = 0.0f;        // voice time at the last sync: a smaller one means it looped
    bool fromStart = false;       // the mixer loops the chunk itself only when it began at 0
    bool loop = false;
  };
  struct Resampled {
    std::weak_ptr<const ClipData> clip;
    int pitchKey = 100;
    std::vector<std::int16_t> pcm;
  };

  int ChannelOf(std::uint32_t voice) const;
  int FreeChannel() const;
  void StartOn(int channel, const Voice& voice);
  void Release(int channel);
  const std::vector<std::int16_t>& PcmFor(const Voice& voice, int pitchKey);

  std::array<Channel, MixerDevice::CHANNELS> m_channels{};
  std::vector<std::unique_ptr<Resampled>> m_resampled;
  bool m_warnedFull = false;      // one warning per run of "no channel left"
};

}  // namespace engine
