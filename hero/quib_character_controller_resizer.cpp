/*
 * Tries a new box size for the hero's controller and commits it only if rays find nothing in the
 * way. Resize works out the new centre, hands it to CheckHeight and CheckWidth, then writes
 * position and size. Awake has to cache the controller first; without one, all three answer false.
 */
#include "hero/quib_character_controller_resizer.h"

#include "core/controllers/base_controller.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/physics.h"

namespace game {

namespace {

bool Blocked(engine::Vec2 from, engine::Vec2 direction, float length) {
  engine::RaycastHit hit;
  return engine::Physics::Raycast({from.x, from.y, 0.0f}, {direction.x, direction.y, 0.0f}, hit, length,
                                  std::uint32_t(QuibCharacterControllerResizer::CHECK_MASK));
}

}  // namespace

void QuibCharacterControllerResizer::Awake() {
  m_characterControl = engine::Ref<BaseController>(GetComponent<BaseController>());
}

bool QuibCharacterControllerResizer::CheckHeight(engine::Vec2 center, float newHeight, float newWidth) const {
  const BaseController* c = m_characterControl.Get();
  if (c == nullptr) return false;
  const engine::Vec2 leftEdge = center - c->right() * (newWidth * 0.5f);
  const engine::Vec2 rightEdge = leftEdge + c->right() * newWidth;
  for (engine::Vec2 from : {leftEdge, rightEdge})
    if (Blocked(from, c->up(), newHeight * 0.5f) || Blocked(from, -c->up(), newHeight * 0.5f)) return false;
  return true;
}

bool QuibCharacterControllerResizer::CheckWidth(engine::Vec2 center, float newHeight, float newWidth) const {
  (void)newHeight;
  const BaseController* c = m_characterControl.Get();
  if (c == nullptr) return false;
  const engine::Vec2 leftEdge = center - c->right() * (newWidth * 0.5f);
  const engine::Vec2 rightEdge = leftEdge + c->right() * newWidth;
  // The inward rays meet at the centre and the outward ones reach half a width past each side, so
  // width 1 tests from 1 unit left to 1 unit right of the centre.
  for (engine::Vec2 from : {leftEdge, rightEdge})
    if (Blocked(from, c->right(), newWidth * 0.5f) || Blocked(from, -c->right(), newWidth * 0.5f)) return false;
  return true;
}

bool QuibCharacterControllerResizer::Resize(float newHeight, float newWidth) {
  BaseController* c = m_characterControl.Get();
  if (c == nullptr) return false;
  // Half the height change keeps the bottom in place: from 1 to 2 the centre rises 0.5, from 2 to
  // 1 it drops 0.5. This needs the old height, so it comes before SetHeight.
  const engine::Vec2 center = c->position() + c->up() * ((newHeight - c->height()) * 0.5f);
  if (!CheckHeight(center, newHeight, newWidth) || !CheckWidth(center, newHeight, newWidth)) return false;
  c->SetPosition(center);
  c->SetHeight(newHeight);
  c->SetWidth(newWidth);
  return true;
}

}  // namespace game
