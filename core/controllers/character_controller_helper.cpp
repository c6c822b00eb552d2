/*
 * Two yes-or-no tests worked out from positions, velocity and bounds alone, without a physics
 * query.
 */
#include "core/controllers/character_controller_helper.h"

#include "core/controllers/base_box_controller.h"
#include "engine/core/time/time.h"

namespace game {

bool CharacterControllerHelper::ControllerIsClose(const ICharacterController& controller, engine::Vec2 target) {
  // Both sides stay squared, which saves a root. At speed 5 and a delta of 0.02 the limit is 0.5,
  // a distance of about 0.71; a controller at rest is close only exactly on the target.
  const float sqrDistance = (controller.position() - target).SqrLength();
  return sqrDistance <= engine::Time::deltaTime() * controller.velocity().SqrLength();
}

bool ManualBoxHelper::IsABottomHit(const BaseBoxController* character, const IBox* box) {
  if (character == nullptr || box == nullptr) return false;
  const engine::Bounds boxBounds = box->bounds();
  if (!character->bounds().Intersects(boxBounds)) return false;
  constexpr float BELOW = 0.025f;
  const engine::Vec2 left = character->bottomLeftPosition();
  if (boxBounds.Contains(engine::Vec3(left.x, left.y - BELOW, 0.0f))) return true;
  const engine::Vec2 right = character->bottomRightPosition();
  return boxBounds.Contains(engine::Vec3(right.x, right.y - BELOW, 0.0f));
}

}  // namespace game
