/*
 * Turns a scene reference into a plain 2D position during Awake, so readers such as
 * Teleporter::Warp get a meaningful value only after that.
 */
#include "objects/pickups/transform_parameter.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void TransformParameter::Fields(engine::FieldSink& f) { f.Add("m_transform", m_transform); }

void TransformParameter::Awake() {
  engine::SceneObject* source = m_transform.Get();
  const engine::Vec3 p = (source != nullptr ? source : &Object())->GetTransform().Position();
  position = {p.x, p.y};
}

}  // namespace game
