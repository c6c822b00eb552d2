#pragma once

#include <cstdint>

#include "engine/core/math/vec2.h"

namespace engine {

/// Where a touch is in its life. Ended and Canceled touches are listed for exactly one frame.
enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen, as seen this frame.
struct Touch {
  int fingerId = 0;        // the smallest id free when it went down, kept for the touch's life
  Vec2 position;           // screen pixels, origin bottom left, y up
  Vec2 deltaPosition;      // moved since the last frame (0 in its first frame)
  TouchPhase phase = TouchPhase::Began;
};

/// "Began", "Moved", "Stationary", "Ended", "Canceled".
const char* TouchPhaseName(TouchPhase phase);

}  // namespace engine
