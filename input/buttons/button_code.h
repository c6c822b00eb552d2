#pragma once

#include <cstdint>

namespace game {

/// Logical buttons as bit flags; a mask may hold several, and a query on a mask asks about all of its bits.
enum class ButtonCode : std::uint32_t {
  None = 0,
  Action = 1,
  Jump = 2,
  Devo = 4,
  Run = 8,
  Up = 16,
  Down = 32,
  Left = 64,
  Right = 128,
  Start = 256,
  Evo = 512,
  Ok = 1024,
  Cancel = 2048,
  Option = 4096,
};

constexpr ButtonCode operator|(ButtonCode a, ButtonCode b) {
  return static_cast<ButtonCode>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr std::uint32_t Bits(ButtonCode code) { return static_cast<std::uint32_t>(code); }

}  // namespace game
