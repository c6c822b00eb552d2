/*
 * Supplies the two halves of a coin pull: finding the coins in reach, and working out where one
 * stands after a step. Moving the coins is left to the caller.
 */
#include "economy/effects/coin_pull.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/base/layers/quib_layers.h"
#include "economy/loot/pixel_loot.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace game {

engine::Vec3 PulledCoinPosition(engine::Vec3 coin, engine::Vec3 centre, float radius, float step) {
  const float dx = centre.x - coin.x;
  const float dy = centre.y - coin.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  // With radius 4 and step 0.1, a coin at distance 3 moves 0.35 and one at distance 2 moves 0.6.
  // At distance 0.5 the move would be 0.7875, past the centre, so the next line places it there.
  const float s = 0.5f * step * (radius * radius - d * d);
  if (s >= 0.0f && d <= s) return {centre.x, centre.y, 0.0f};
  // A coin exactly on the centre has no direction to move in, and stays.
  if (d == 0.0f) return {coin.x, coin.y, 0.0f};
  return {coin.x + dx / d * s, coin.y + dy / d * s, 0.0f};
}

void UncollectedCoinsWithin(engine::Vec3 centre, float radius, std::vector<PixelLoot*>& coins) {
  constexpr std::uint32_t LOOT_LAYERS = (1u << QuibLayers::_loot) | (1u << QuibLayers::_lootIgnoreQuib);
  // Kept between calls to reuse its storage, one list per thread.
  thread_local std::vector<engine::Collider*> colliders;
  coins.clear();
  engine::Physics::OverlapSphere(centre, radius, colliders, LOOT_LAYERS);
  for (engine::Collider* collider : colliders) {
    PixelLoot* coin = collider->Object().GetComponent<PixelLoot>();
    if (coin == nullptr || coin->collected() || !coin->IsEnabled()) continue;
    // A coin with several colliders can turn up more than once in the overlap.
    if (std::find(coins.begin(), coins.end(), coin) == coins.end()) coins.push_back(coin);
  }
}

}  // namespace game
