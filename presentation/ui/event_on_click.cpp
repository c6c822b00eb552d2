/*
 * Passes a button's clicks on to a callback list, subscribing on enable and unsubscribing on
 * disable.
 */
#include "presentation/ui/event_on_click.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "presentation/ui/ov_ui_btn.h"

namespace game {

void EventOnClick::Fields(engine::FieldSink& f) { f.Add("m_clickDelegate", m_clickDelegate); }

void EventOnClick::OnEnable() {
  if (!m_cachedButton) m_cachedButton = GetComponent<OvUIBtn>();
  if (OvUIBtn* button = m_cachedButton.Get()) button->Clicked().Add(*this, &EventOnClick::HandleClicked);
}

void EventOnClick::OnDisable() {
  // Removes the same object and method pair that OnEnable added, so switching off and on again
  // does not stack up handlers.
  if (OvUIBtn* button = m_cachedButton.Get()) button->Clicked().Remove(*this, &EventOnClick::HandleClicked);
}

void EventOnClick::HandleClicked() { m_clickDelegate.Execute(); }

}  // namespace game
