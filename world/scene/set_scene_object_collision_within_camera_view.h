#pragma once

#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/renderer.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Keeps the mesh colliders and renderers below it switched on only while their objects stand within 10
/// units of the follow camera's view, so far-off scenery costs nothing. Without a follow camera they stay
/// as they are.
class SetSceneObjectCollisionWithinCameraView final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;
  void Update() override;

  /// Kept for the authored data: every piece of a mesh collider here is convex already.
  bool m_setCollidersConvex = false;

  static constexpr float VIEW_PADDING = 10.0f;

private:
  std::vector<engine::Ref<engine::MeshCollider>> m_childMeshColliders;
  std::vector<engine::Ref<engine::Renderer>> m_childRenderers;
};

}  // namespace game
