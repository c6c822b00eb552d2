/*
 * Filters points before they reach Box2D: near duplicates are dropped, then the rest must still
 * number three and enclose an area.
 */
#include "engine/physics/box2d_polygon.h"

#include <box2d/b2_settings.h>

namespace engine {

bool MakeBox2dPolygon(const b2Vec2* points, int count, b2PolygonShape& out) {
  // The upper limit also keeps kept[] from overflowing.
  if (count < 3 || count > b2_maxPolygonVertices) return false;
  b2Vec2 kept[b2_maxPolygonVertices];
  int n = 0;
  const float weld = 0.5f * b2_linearSlop;
  for (int i = 0; i < count; ++i) {
    bool unique = true;
    for (int j = 0; j < n; ++j) {
      if (b2DistanceSquared(points[i], kept[j]) < weld * weld) {
        unique = false;
        break;
      }
    }
    if (unique) kept[n++] = points[i];
  }
  if (n < 3) return false;
  // Sums a fan of triangles from the first point; a unit square gives 2. Dropping the sign accepts
  // either winding.
  float twiceArea = 0.0f;
  for (int i = 0; i < n; ++i) twiceArea += b2Cross(kept[i] - kept[0], kept[(i + 1) % n] - kept[0]);
  if (twiceArea < 0.0f) twiceArea = -twiceArea;
  if (twiceArea <= 4.0f * b2_epsilon) return false;
  out.Set(kept, n);
  return true;
}

}  // namespace engine
