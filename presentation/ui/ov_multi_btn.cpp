/*
 * Merges the clicks of several child buttons into one button. The component builds its back-end on
 * first use and subscribes it to each child; the back-end then raises its own events in their
 * place.
 */
#include "presentation/ui/ov_multi_btn.h"

#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"

namespace game {

void MultiBtn::Watch(OvUIBtn& child) {
  child.Clicked().Add(*this, &MultiBtn::HandleChildClicked);
  child.GotClicked().Add(*this, &MultiBtn::HandleChildGotClicked);
  m_children.emplace_back(&child);
}

void MultiBtn::HandleChildClicked() {
  const std::int64_t frame = engine::Time::frameCount();
  // With 7 stored, a second click in frame 7 is dropped and one in frame 8 passes.
  if (m_lastClickedFrameCount >= frame) return;
  m_clicked.Invoke();
  m_lastClickedFrameCount = frame;
}

void MultiBtn::HandleChildGotClicked(EventSender, const EventArgs& args) {
  const std::int64_t frame = engine::Time::frameCount();
  if (m_lastGotClickedFrameCount >= frame) return;
  m_gotClicked.Invoke(SenderOf(*this), args);
  m_lastGotClickedFrameCount = frame;
}

void MultiBtn::Click() {
  HandleChildGotClicked(SenderOf(*this), EventArgs::Empty());
  HandleChildClicked();
}

void MultiBtn::Hide(bool tf) {
  m_isHidden = tf;
  // A reference that no longer resolves is skipped.
  for (const engine::Ref<OvUIBtn>& child : m_children)
    if (OvUIBtn* c = child.Get()) c->Hide(tf);
}

UIBtn& OvMultiBtn::button() { return multiButton(); }

MultiBtn& OvMultiBtn::multiButton() {
  if (m_button) return *m_button;
  m_button = std::make_unique<MultiBtn>(GetTransform());
  std::vector<OvUIBtn*> buttons;
  Object().GetComponentsInChildren<OvUIBtn>(buttons);
  // A button on this object is left out, since watching this component would subscribe the
  // back-end to its own events.
  for (OvUIBtn* child : buttons)
    if (&child->GetTransform() != &GetTransform()) m_button->Watch(*child);
  return *m_button;
}

}  // namespace game
