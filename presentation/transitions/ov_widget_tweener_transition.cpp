/*
 * Builds the tweener transition on the first request, from the tweener set in the editor or else
 * the one on the same object, and keeps it.
 */
#include "presentation/transitions/ov_widget_tweener_transition.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/ui/tweener.h"
#include "presentation/transitions/widget_tweener_transition.h"

namespace game {

void OvWidgetTweenerTransition::Fields(engine::FieldSink& f) {
  OvTransitionBase::Fields(f);
  f.Add("m_tweener", m_tweener);
  f.Add("m_forward", m_forward);
}

engine::ui::Tweener* OvWidgetTweenerTransition::tweener() const {
  if (engine::ui::Tweener* set = m_tweener.Get()) return set;
  return GetComponent<engine::ui::Tweener>();
}

TransitionPtr OvWidgetTweenerTransition::transitionDelegate() {
  // Tweener and direction are read only here, so SetForward has to be called before the first
  // request to count.
  if (!m_transition) m_transition = std::make_shared<WidgetTweenerTransition>(tweener(), m_forward);
  return m_transition;
}

}  // namespace game
