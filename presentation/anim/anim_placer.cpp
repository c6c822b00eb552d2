/*
 * Replaces the authored template with a live copy under the placer as it wakes.
 */
#include "presentation/anim/anim_placer.h"

#include "engine/core/reflect/field_sink.h"

namespace game {

void AnimPlacer::Fields(engine::FieldSink& f) { f.Add("m_animTemplate", m_animTemplate); }

void AnimPlacer::Awake() {
  // InstantiateAnim answers an Anim, so the cast recovers the OvAnim that m_anim holds; null stays
  // null.
  m_anim = dynamic_cast<OvAnim*>(InstantiateAnim(m_animTemplate.Get(), &GetTransform()));
  m_animTemplate.Reset();
}

}  // namespace game
