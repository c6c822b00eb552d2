/*
 * Each frame, turns the object's world position into a main-camera viewport point, logs it and
 * passes it to a material.
 */
#include "world/scene/update_holes_position.h"

#include <cstdio>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/render_field_kinds.h"
#include "engine/render/camera.h"

namespace game {

void UpdateHolesPosition::Fields(engine::FieldSink& f) { f.Add("m_materialToUpdate", m_materialToUpdate); }

void UpdateHolesPosition::LateUpdate() {
  engine::Camera* camera = engine::Camera::main().Get();
  if (camera == nullptr) return;
  const engine::Vec3 p = camera->WorldToViewportPoint(GetTransform().Position());
  // Viewport y counts from the bottom, so it is flipped: 0.25 becomes 0.75.
  const engine::Vec3 fed{p.x, 1.0f - p.y, p.z};
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", double(fed.x), double(fed.y), double(fed.z));
  engine::Log::Info(std::string("Feeding vector ") + text);
  // Tested after the log line, so the position is logged even with no material set.
  if (!m_materialToUpdate) return;
  m_materialToUpdate->SetVector("_HolePosition", {fed.x, fed.y, fed.z, 0.0f});
  m_materialToUpdate->SetFloat("_Aspect", camera->aspect());
}

}  // namespace game
