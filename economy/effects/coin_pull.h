#pragma once

#include <vector>

#include "engine/core/math/vec3.h"

namespace game {

class PixelLoot;

/// Where a coin at `coin` ends up after one step of a pull towards `centre` of reach `radius`: it moves by
/// s = 0.5 × step × (r² − d²), d measured in the x-y plane, so coins near the edge creep and close ones
/// rush; it lands on the centre when s ≥ 0 and d ≤ s, and a coin beyond the reach (possible when it sits
/// off in depth) is pushed away. z becomes 0.
engine::Vec3 PulledCoinPosition(engine::Vec3 coin, engine::Vec3 centre, float radius, float step);

/// The coins not yet collected within `radius` of `centre`, each once. The pulls ask the loot layers
/// each physics step instead of carrying trigger spheres on the hero: any collider below him counts as
/// his to what he touches (a lava pillar six units away would kill him).
void UncollectedCoinsWithin(engine::Vec3 centre, float radius, std::vector<PixelLoot*>& coins);

}  // namespace game
