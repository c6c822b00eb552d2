#pragma once

#include <cstdint>

namespace engine {

/// A set of the 32 physics layers, one bit per layer. Scene files write it as a number or as a list of
/// layer names from the project settings.
struct LayerMask {
  std::uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}
  static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask Of(int layer) { return LayerMask(layer >= 0 && layer < 32 ? 1u << layer : 0u); }

  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0; }
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
