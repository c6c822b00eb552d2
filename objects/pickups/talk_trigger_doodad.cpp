/*
 * Builds the art while waking and hands it to the inherited interaction code through
 * m_interactAnim.
 */
#include "objects/pickups/talk_trigger_doodad.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "presentation/anim/ov_anim.h"

namespace game {

void TalkTriggerDoodad::Fields(engine::FieldSink& f) {
  InteractiveDoodad::Fields(f);
  f.Add("m_animTemplate", m_animTemplate);
  f.Add("m_animScaleParent", m_animScaleParent);
}

void TalkTriggerDoodad::Awake() {
  InteractiveDoodad::Awake();
  engine::SceneObject* parent = m_animScaleParent.Get();
  // Without a scale parent the art is made with a null parent; an animation of another type than
  // OvAnim leaves the reference empty.
  m_interactAnim = engine::Ref<OvAnim>(
      dynamic_cast<OvAnim*>(InstantiateAnim(m_animTemplate.Get(), parent != nullptr ? &parent->GetTransform() : nullptr)));
}

}  // namespace game
