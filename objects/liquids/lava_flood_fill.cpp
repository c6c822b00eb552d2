/*
 * Finds the lava boxes joined to a starting one by repeatedly testing boxes for overlap.
 */
#include "objects/liquids/lava_flood_fill.h"

namespace game {

bool LavaRectsOverlap(const LavaRect& a, const LavaRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::vector<std::size_t> ConnectedLava(std::span<const LavaRect> rects, std::size_t start) {
  std::vector<std::size_t> order;
  if (start >= rects.size()) return order;
  std::vector<bool> visited(rects.size(), false);
  std::vector<bool> queued(rects.size(), false);
  std::vector<std::size_t> pending{start};
  queued[start] = true;
  while (!pending.empty()) {
    // Taken from the back: if box 0 overlaps 1 and 2, the order is 0, 2, 1.
    const std::size_t node = pending.back();
    pending.pop_back();
    if (visited[node]) continue;
    visited[node] = true;
    order.push_back(node);
    for (std::size_t i = 0; i < rects.size(); ++i) {
      if (queued[i] || !LavaRectsOverlap(rects[node], rects[i])) continue;
      // Marked on queueing, not on visiting, so a box that overlaps several others is pushed once.
      queued[i] = true;
      pending.push_back(i);
    }
  }
  return order;
}

}  // namespace game
