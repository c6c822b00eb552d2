/*
 * Decides each physics step whether the hero collides with this tile and expresses the answer as
 * the object's layer. The decision compares the hero's controller bounds with the tile's collider
 * bounds; a missing piece makes the position tests false, which ends in letting him pass.
 * Disabling hands the object a third layer, which stays until a physics step chooses again.
 */
#include "objects/tiles/jump_through_tile.h"

#include "core/base/layers/quib_layers.h"
#include "core/contracts/no_grab_or_slide.h"
#include "core/controllers/base_controller.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"

namespace game {
namespace {

const BaseController* HeroController() {
  const Quib* hero = Quib::instance();
  const QuibMovementController* movement = hero != nullptr ? hero->quibMovementController() : nullptr;
  return movement != nullptr ? movement->controller() : nullptr;
}

}  // namespace

Quib* JumpThroughTile::quib() { return Quib::instance(); }

void JumpThroughTile::Start() {
  // Added only when absent, so an object that already carries the component does not get a second
  // one.
  if (GetComponent<NoGrabOrSlide>() == nullptr) Object().AddComponent<NoGrabOrSlide>();
}

void JumpThroughTile::FixedUpdate() {
  Object().SetLayer(shouldBlockQuib() ? QuibLayers::_ignoreProjectiles : QuibLayers::_ignoreQuib);
}

void JumpThroughTile::OnDisable() { Object().SetLayer(QuibLayers::_doodadsTrigger); }

bool JumpThroughTile::rightOfQuib() const {
  const BaseController* hero = HeroController();
  const engine::Collider* tile = GetComponent<engine::Collider>();
  return hero != nullptr && tile != nullptr && hero->bounds().Max().x < tile->GetBounds().Min().x;
}

bool JumpThroughTile::leftOfQuib() const {
  const BaseController* hero = HeroController();
  const engine::Collider* tile = GetComponent<engine::Collider>();
  return hero != nullptr && tile != nullptr && hero->bounds().Min().x > tile->GetBounds().Max().x;
}

bool JumpThroughTile::belowQuib() const {
  const BaseController* hero = HeroController();
  const engine::Collider* tile = GetComponent<engine::Collider>();
  // Strict: with the tile's top at y = 2, feet at 2 are not above it, feet at 2.01 are.
  return hero != nullptr && tile != nullptr && tile->GetBounds().Max().y < hero->bounds().Min().y;
}

bool JumpThroughTile::shouldBlockQuib() const {
  const Quib* hero = Quib::instance();
  const QuibMovementController* movement = hero != nullptr ? hero->quibMovementController() : nullptr;
  // Without a hero there is nobody to block; the tile lets everything through that passes layer 8.
  if (movement == nullptr || HeroController() == nullptr) return false;
  if (movement->shouldFallThrough()) return false;
  // Both side tests are strict too, so touching edges still count as overlap: a hero whose right
  // edge is at x = 3 can stand on a tile that begins at 3.
  if (rightOfQuib() || leftOfQuib()) return false;
  return belowQuib();
}

}  // namespace game
