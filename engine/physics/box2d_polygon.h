#pragma once

#include <box2d/b2_polygon_shape.h>

namespace engine {

/// Sets a Box2D polygon from up to 8 convex points, refusing what Box2D cannot hold (points closer
/// than its weld distance, fewer than three distinct points, no area) instead of letting Box2D
/// assert or fall back to a made-up box.
bool MakeBox2dPolygon(const b2Vec2* points, int count, b2PolygonShape& out);

}  // namespace engine
