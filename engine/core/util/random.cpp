#include "engine/core/util/random.h"

#include <cmath>

namespace engine {

namespace {
constexpr std::uint64_t MULTIPLIER = 6364136223846793005ull;
constexpr std::uint64_t INCREMENT = 1442695040888963407ull;  // odd: the stream; fixed, so only the seed varies
}  // namespace

void Random::SetSeed(std::uint64_t seed) {
  // The reference PCG32 seeding: step, add the seed, step.
  m_seed = seed;
  m_state = 0;
  NextUInt();
  m_state += seed;
  NextUInt();
}

std::uint32_t Random::NextUInt() {
  const std::uint64_t old = m_state;
  m_state = old * MULTIPLIER + INCREMENT;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Reject the few low outputs that would make some values more likely than others.
  const std::uint32_t threshold = (0u - span) % span;
  std::uint32_t r = NextUInt();
  while (r < threshold) r = NextUInt();
  return static_cast<int>(static_cast<std::int64_t>(min) + r % span);
}

float Random::Value() {
  // Division (not a multiply by the reciprocal) so the top value is exactly 1.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float maxInclusive) {
  if (!(maxInclusive > min)) return min;
  const float t = Value();
  float result = t == 1.0f ? maxInclusive : min + (maxInclusive - min) * t;
  if (!std::isfinite(result)) result = min * (1.0f - t) + maxInclusive * t;  // the span overflowed
  // Rounding may land a hair outside; the range promise wins.
  if (result < min) result = min;
  if (result > maxInclusive) result = maxInclusive;
  return result;
}

}  // namespace engine
