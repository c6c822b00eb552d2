/*
 * Builds WAV files in memory and writes them to disk, so the audio tests need no stored sound
 * files.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace engine::test {

/// A 16-bit PCM WAV file holding a 440 Hz sine: `frames` sample frames at `rate`, so its
/// length is exactly frames / rate seconds.
inline std::vector<std::uint8_t> SineWav(int rate, int frames, int channels = 1) {
  std::vector<std::uint8_t> out;
  // Bytes are pushed lowest first, as WAV requires, whatever the byte order of the machine.
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i))); };
  auto u16 = [&](std::uint16_t v) { out.push_back(std::uint8_t(v)); out.push_back(std::uint8_t(v >> 8)); };
  const std::uint32_t dataBytes = std::uint32_t(frames * channels * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The size of what follows this field: 4 bytes for WAVE, 24 for the fmt chunk and 8 for the data
  // chunk's header.
  u32(36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);
  u16(std::uint16_t(channels));
  u32(std::uint32_t(rate));
  u32(std::uint32_t(rate * channels * 2));
  u16(std::uint16_t(channels * 2));
  u16(16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  u32(dataBytes);
  // With 0 frames nothing is added, leaving a valid header and an empty data chunk.
  for (int i = 0; i < frames; ++i) {
    const auto s = std::int16_t(std::lround(12000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * i / rate)));
    for (int c = 0; c < channels; ++c) u16(std::uint16_t(s));
  }
  return out;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the file can be read on return.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace engine::test
