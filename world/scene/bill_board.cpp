/*
 * Gives the object a rotation derived from the camera's rotation each frame. The camera's position
 * plays no part, so objects in different places all turn the same way.
 */
#include "world/scene/bill_board.h"

#include "engine/core/math/quat.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void BillBoard::Fields(engine::FieldSink& f) { f.Add("m_reverse", m_reverse); }

engine::Camera* BillBoard::billboardCamera() const {
  if (engine::Camera* chosen = m_camera.Get()) return chosen;
  // Also used once a chosen camera is gone.
  return engine::Camera::main().Get();
}

void BillBoard::SetBillboardCamera(engine::Camera* camera) {
  m_camera = camera == nullptr ? engine::Ref<engine::Camera>() : engine::Ref<engine::Camera>(*camera);
}

void BillBoard::Update() {
  if (const engine::Camera* camera = billboardCamera()) BillboardOrient(GetTransform(), *camera, m_reverse);
}

void BillBoard::BillboardOrient(engine::Transform& transform, const engine::Camera& camera, bool reverse) {
  const engine::Quat turn = camera.GetTransform().Rotation();
  // For an unrotated camera the object's forward axis becomes (0, 0, -1), or (0, 0, 1) with
  // reverse. The up axis comes from the camera too, so the object rolls with it.
  const engine::Vec3 look = turn * (reverse ? engine::Vec3(0.0f, 0.0f, 1.0f) : engine::Vec3(0.0f, 0.0f, -1.0f));
  transform.SetRotation(engine::Quat::LookRotation(look, turn * engine::Vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace game
