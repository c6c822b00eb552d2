#include "engine/audio/clip_data.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>

#include "engine/audio/mixer_device.h"
#include "engine/audio/pcm_format.h"

namespace engine {
namespace {

std::uint32_t ReadU32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t ReadU16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

/// The sample rate and channel count a file declares in its header: RIFF "fmt " for WAV, the
/// identification packet for Ogg Vorbis. The mixer resamples on decoding, so this is the only
/// place the file's own rate is still known.
bool ReadHeaderFormat(const std::uint8_t* b, std::size_t n, int& frequency, int& channels) {
  if (n >= 12 && std::memcmp(b, "RIFF", 4) == 0 && std::memcmp(b + 8, "WAVE", 4) == 0) {
    std::size_t at = 12;
    while (at + 8 <= n) {
      const std::uint32_t size = ReadU32(b + at + 4);
      if (std::memcmp(b + at, "fmt ", 4) == 0 && at + 8 + 16 <= n) {
        channels = ReadU16(b + at + 10);
        frequency = int(ReadU32(b + at + 12));
        return frequency > 0 && channels > 0;
      }
      at += 8 + size + (size & 1u);
    }
    return false;
  }
  // Ogg: the first page carries the Vorbis identification packet "\x01vorbis".
  if (n >= 27 && std::memcmp(b, "OggS", 4) == 0) {
    const std::size_t segments = b[26];
    const std::size_t packet = 27 + segments;
    if (packet + 16 <= n && b[packet] == 1 && std::memcmp(b + packet + 1, "vorbis", 6) == 0) {
      channels = b[packet + 11];
      frequency = int(ReadU32(b + packet + 12));
      return frequency > 0 && channels > 0;
    }
  }
  return false;
}

}  // namespace

std::shared_ptr<ClipData> DecodeClip(const std::uint8_t* bytes, std::size_t size, std::string name,
                                     std::string path, std::string& why) {
  if (bytes == nullptr || size == 0) {
    why = "no data";
    return nullptr;
  }
  if (!MixerDevice::EnsureOpen()) {
    why = "the mixer is not available";
    return nullptr;
  }
  // The stream is closed here rather than by the mixer: on a file it cannot decode through its music
  // decoders (a broken Ogg) the mixer returns without closing it, whatever it was told.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
  Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 0) : nullptr;
  if (rw != nullptr) SDL_RWclose(rw);
  if (chunk == nullptr) {
    why = Mix_GetError();
    return nullptr;
  }
  auto clip = std::make_shared<ClipData>();
  clip->name = std::move(name);
  clip->path = std::move(path);
  const std::size_t frames = chunk->alen / PCM_FRAME_BYTES;
  clip->pcm.resize(frames * PCM_CHANNELS);
  // An empty clip has no sample buffer at all; memcpy must not see its null pointer.
  if (frames > 0) std::memcpy(clip->pcm.data(), chunk->abuf, frames * PCM_FRAME_BYTES);
  Mix_FreeChunk(chunk);

  int frequency = PCM_FREQUENCY;
  int channels = PCM_CHANNELS;
  ReadHeaderFormat(bytes, size, frequency, channels);
  clip->frequency = frequency;
  clip->channels = channels;
  clip->length = float(double(frames) / PCM_FREQUENCY);
  clip->samples = int(std::lround(double(frames) * frequency / PCM_FREQUENCY));
  return clip;
}

}  // namespace engine
