#pragma once

#include <cstdint>

namespace engine {

/// The game's seeded random source. The generator (PCG32) and the mapping to ranges are our own code,
/// so a seed gives the same sequence on every compiler, library and machine: recorded runs repeat.
/// Ranges never return a value outside themselves; an empty range (max <= min) returns min.
class Random {
public:
  explicit Random(std::uint64_t seed = 1) { SetSeed(seed); }

  /// Restarts the sequence from `seed`.
  void SetSeed(std::uint64_t seed);
  std::uint64_t Seed() const { return m_seed; }

  /// An integer in [min, maxExclusive), every value equally likely; min when maxExclusive <= min.
  int Range(int min, int maxExclusive);
  /// A float in [min, maxInclusive]; min when maxInclusive <= min (or either is NaN).
  float Range(float min, float maxInclusive);
  /// A float in [0, 1], both ends included, in steps of 1 / (2^24 - 1).
  float Value();
  /// The raw 32-bit output of the generator.
  std::uint32_t NextUInt();

private:
  std::uint64_t m_state = 0;
  std::uint64_t m_seed = 1;
};

}  // namespace engine
