#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A decoded sound clip, shared by every handle and voice that uses it. Immutable once made.
struct ClipData {
  std::string name;               // file name without folder or extension ("Jump")
  std::string path;               // resource path it was loaded by, or the name given to FromBytes
  int frequency = 0;              // the file's own sample rate, Hz
  int channels = 0;               // the file's own channel count
  int samples = 0;                // length in sample frames at `frequency`
  float length = 0.0f;            // seconds, from the decoded samples
  std::vector<std::int16_t> pcm;  // interleaved stereo at PCM_FREQUENCY (see pcm_format.h)
};

/// Decodes a whole clip (WAV or Ogg Vorbis) through SDL2_mixer. Null when the bytes do not
/// decode; `why` then says what went wrong.
std::shared_ptr<ClipData> DecodeClip(const std::uint8_t* bytes, std::size_t size, std::string name,
                                     std::string path, std::string& why);

}  // namespace engine
