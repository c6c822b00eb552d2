/*
 * Components that act on their object once, in Start, and then destroy themselves but not the
 * object.
 */
#include "world/scene/self_removing_switches.h"

#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"

namespace game {

void DisableCameraMouseEvents::Start() {
  if (engine::Camera* camera = Object().GetComponent<engine::Camera>()) camera->SetEventMask(0);
  engine::Destroy(*this);
}

void DoNotDestroyOnLoad::Start() {
  Object().MarkPersistent();
  engine::Destroy(*this);
}

}  // namespace game
