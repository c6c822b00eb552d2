#pragma once

#include <vector>

#include "engine/physics/collision_world.h"
#include "engine/physics/contact_tracker.h"

namespace engine {

/// The contact points of two overlapping solid shapes, as a sees b (normals from a towards b):
/// Box2D's manifolds on copies of the pieces with no skin, one pair of pieces at a time, and a
/// single nearest-points contact where Box2D has none (touching shapes, large pieces, capsules).
/// Appends to `out`; returns the number of points added.
int SolidContactPoints(const WorldShape& a, const WorldShape& b, std::vector<PairPoint>& out);

}  // namespace engine
