/*
 * Copies the target's world position to this camera once, at start; without a target the camera
 * stays put.
 */
#include "menus/map/map_gamepad_map_camera.h"

#include "core/base/find_in_scenes.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void MapGamepadMapCamera::Start() {
  if (MapGamepadMapCameraTarget* target = FindInScenes<MapGamepadMapCameraTarget>(m_target))
    GetTransform().SetPosition(target->GetTransform().Position());
}

}  // namespace game
