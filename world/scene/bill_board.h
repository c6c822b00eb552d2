#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/render/camera.h"

namespace engine {
class FieldSink;
class Transform;
}  // namespace engine

namespace game {

/// Keeps its object facing a camera (the main camera unless another is set), its up the camera's up.
/// Without a camera it keeps its orientation that frame.
class BillBoard final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Update() override;

  /// Turns `transform` to look along the camera's back (its forward with `reverse`), up the camera's up.
  static void BillboardOrient(engine::Transform& transform, const engine::Camera& camera, bool reverse = false);

  engine::Camera* billboardCamera() const;
  void SetBillboardCamera(engine::Camera* camera);

  bool m_reverse = false;

private:
  engine::Ref<engine::Camera> m_camera;
};

}  // namespace game
