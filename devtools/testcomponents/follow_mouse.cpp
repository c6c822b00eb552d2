/*
 * Moves the object to the world point under the pointer while button 0 is down; without a main
 * camera it stays where it is.
 */
#include "devtools/testcomponents/follow_mouse.h"

#include "engine/core/scene/scene_object.h"
#include "engine/device/input.h"
#include "engine/render/camera.h"

namespace game {

void FollowMouse::Update() {
  if (!engine::Input::GetMouseButton(0)) return;
  engine::Camera* camera = engine::Camera::main().Get();
  if (camera == nullptr) return;
  const float depth = GetTransform().Position().z - camera->GetTransform().Position().z;
  engine::Vec3 screen = engine::Input::mousePosition();
  // The depth given to the camera is the object's own z offset from it.
  screen.z = depth;
  GetTransform().SetPosition(camera->ScreenToWorldPoint(screen));
}

}  // namespace game
