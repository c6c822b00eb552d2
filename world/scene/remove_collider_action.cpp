/*
 * Disables a collider and finishes within the same call, whether or not it found one.
 */
#include "world/scene/remove_collider_action.h"

#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"

namespace game {

void RemoveColliderAction::OnEnter() {
  if (engine::Collider* collider = Owner().GetComponentInChildren<engine::Collider>()) collider->SetEnabled(false);
  Finish();
}

}  // namespace game
