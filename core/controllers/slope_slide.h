#pragma once

#include <optional>

#include "engine/core/math/vec2.h"

namespace game {

/// The surface rules both box moves share (the box controller's step move and the older
/// `BoxHelper::Move`), kept in one place so the two cannot drift apart.

/// A wall is a normal that leans more sideways than up or down; a normal exactly on the diagonal
/// (x == y) counts as floor or ceiling.
bool SlopeNormalIsFromWall(engine::Vec2 normal);

/// Which way a box stopped by a surface of `normal` slides on with the distance `r` it has left.
/// Moving on (r > 0) along a surface that `followsSurface` (it is not a wall and the box could not
/// step over it): up a floor slope, or along a sloped ceiling. Otherwise back along the surface,
/// down a floor or up a ceiling; against a wall there is nowhere to slide (nullopt).
std::optional<engine::Vec2> SlopeSlideDirection(engine::Vec2 normal, float r, bool followsSurface);

/// How far a box travels along `direction` so that it covers `r` across: r over the cosine of the
/// direction's angle from the world's right axis (r itself for a zero direction). Negative when the
/// direction points against r.
float SlopeSlideLength(engine::Vec2 direction, float r);

}  // namespace game
