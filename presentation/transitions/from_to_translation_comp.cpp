/*
 * Exposes a from-to movement of the component's own object as a timed transition built on demand.
 * The fields are read once, when the transition is built, and the same object is returned from
 * then on.
 */
#include "presentation/transitions/from_to_translation_comp.h"

#include "engine/core/reflect/field_sink.h"

namespace game {

void FromToTranslationComp::Fields(engine::FieldSink& f) {
  OvTimedTransition::Fields(f);
  f.Add("m_fromPos", m_fromPos);
  f.Add("m_toPos", m_toPos);
  f.Add("m_space", m_space);
}

std::shared_ptr<TimedTransitionBase> FromToTranslationComp::timedTransitionDelegate() {
  // Positions, space and name are copied into the transition here, so they have to be set before
  // the first request. Timed operations such as dur() or SetDelay() count as requests too, as they
  // come through this method.
  if (!m_transition) {
    m_transition = std::make_shared<FromToTranslation>(m_fromPos, m_toPos, &GetTransform(),
                                                       m_space);
    m_transition->SetTransitionName(m_transitionName);
  }
  return m_transition;
}

}  // namespace game
