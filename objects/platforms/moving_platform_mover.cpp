/*
 * Measures how far its object moves between Update and LateUpdate and hands the x and y difference
 * to the platform component on the same object.
 */
#include "objects/platforms/moving_platform_mover.h"

#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "objects/platforms/moving_platform.h"

namespace game {

void MovingPlatformMover::Start() {
  m_movingPlatform = engine::Ref<MovingPlatform>(Object().GetComponent<MovingPlatform>());
  previousPosition = GetTransform().Position();
}

// Taken afresh each frame, so movement outside that span goes unreported.
void MovingPlatformMover::Update() { previousPosition = GetTransform().Position(); }

void MovingPlatformMover::LateUpdate() {
  MovingPlatform* platform = m_movingPlatform.Get();
  if (platform == nullptr) return;
  const engine::Vec3 now = GetTransform().Position();
  platform->MoveCharacters({now.x - previousPosition.x, now.y - previousPosition.y});
}

}  // namespace game
