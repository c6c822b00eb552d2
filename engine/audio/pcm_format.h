#pragma once

#include <cstdint>

namespace engine {

/// The one sample format every decoded clip is kept in: interleaved signed 16-bit stereo at
/// 44.1 kHz. The mixer is always opened in it, so a decoded clip plays on any opened device.
inline constexpr int PCM_FREQUENCY = 44100;
inline constexpr int PCM_CHANNELS = 2;
inline constexpr int PCM_FRAME_BYTES = PCM_CHANNELS * int(sizeof(std::int16_t));

}  // namespace engine
