/*
 * Switches child mesh colliders and renderers on and off by whether they lie within the camera's
 * padded bounds. Start gathers the children and Update tests them every frame; without a camera
 * they keep their last state.
 */
#include "world/scene/set_scene_object_collision_within_camera_view.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "world/camera/quib_camera.h"

namespace game {

void SetSceneObjectCollisionWithinCameraView::Fields(engine::FieldSink& f) {
  f.Add("m_setCollidersConvex", m_setCollidersConvex);
}

// The lists are filled only here, so children added later are not switched.
void SetSceneObjectCollisionWithinCameraView::Start() {
  m_childMeshColliders.clear();
  for (engine::MeshCollider* c : Object().GetComponentsInChildren<engine::MeshCollider>(true))
    m_childMeshColliders.emplace_back(*c);
  m_childRenderers.clear();
  for (engine::Renderer* r : Object().GetComponentsInChildren<engine::Renderer>(true)) m_childRenderers.emplace_back(*r);
}

void SetSceneObjectCollisionWithinCameraView::Update() {
  QuibCamera* camera = QuibCamera::instance();
  if (camera == nullptr) return;
  // The test uses the transform's position, not the mesh's extent, so a large mesh switches as its
  // origin crosses the padded edge.
  for (const auto& ref : m_childMeshColliders) {
    if (engine::MeshCollider* c = ref.Get())
      c->SetEnabled(camera->IsInsideCameraBounds(c->GetTransform().Position(), VIEW_PADDING));
  }
  for (const auto& ref : m_childRenderers) {
    if (engine::Renderer* r = ref.Get())
      r->SetEnabled(camera->IsInsideCameraBounds(r->GetTransform().Position(), VIEW_PADDING));
  }
}

}  // namespace game
