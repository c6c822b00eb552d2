#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace game {

/// A lava's box in the gameplay plane: lower-left corner and size, world units.
struct LavaRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

/// Whether the two boxes share area: boxes that only meet at an edge or a corner do not.
bool LavaRectsOverlap(const LavaRect& a, const LavaRect& b);

/// The indices of every box joined to `start` through a chain of overlaps, `start` first, in the order a
/// depth-first walk reaches them. Each box is queued only while unvisited, so the work is bounded by the
/// list however large a connected field is. Empty when `start` is out of range.
std::vector<std::size_t> ConnectedLava(std::span<const LavaRect> rects, std::size_t start);

}  // namespace game
