/*
 * Moves one shared selection along the links between buttons and clicks the selected one. Two
 * paths lead in: Update polls the direction and Ok buttons on behalf of the selected button, while
 * OnKey takes keys delivered to whichever button receives them. Both ask CanTakeInput first, and a
 * move by either goes through SetSelectedObject, which shifts the highlight and stamps the frame,
 * so the other path stays quiet until the next frame. The selection and the stamp live in an
 * engine service, not in the components.
 */
#include "presentation/ui/ov_ui_button_keys.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/device/input.h"
#include "engine/ui/tweener.h"
#include "input/buttons/button_input.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/ui/ov_ui_btn.h"

namespace game {

namespace {

/// The selection and the frame stamp, one per engine.
struct ButtonKeysState {
  engine::Ref<OvUIButtonKeys> selected;
  std::int64_t lastFrameInputReceived = 0;
};

// Null when no engine is current: reads then give no selection and frame 0, and writes do nothing.
ButtonKeysState* State() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e != nullptr ? &e->Service<ButtonKeysState>() : nullptr;
}

void Stamp() { OvUIButtonKeys::SetLastFrameInputReceived(engine::Time::frameCount()); }

}  // namespace

void OvUIButtonKeys::Fields(engine::FieldSink& f) {
  f.Add("m_startsSelected", m_startsSelected);
  f.Add("m_tweenTarget", m_tweenTarget);
  f.Add("m_selectedSfx", m_selectedSfx);
  f.Add("m_selectOnClick", m_selectOnClick);
  f.Add("m_selectOnUp", m_selectOnUp);
  f.Add("m_selectOnDown", m_selectOnDown);
  f.Add("m_selectOnLeft", m_selectOnLeft);
  f.Add("m_selectOnRight", m_selectOnRight);
}

OvUIButtonKeys* OvUIButtonKeys::selectedObject() {
  ButtonKeysState* s = State();
  return s != nullptr ? s->selected.Get() : nullptr;
}

void OvUIButtonKeys::SetSelectedObject(OvUIButtonKeys* keys) {
  ButtonKeysState* s = State();
  if (s == nullptr) return;
  // The old button goes dark before the new one lights up. When the selected button is selected
  // again it plays both roles, and the reverse order would leave it dark.
  if (OvUIButtonKeys* old = s->selected.Get(); old != nullptr && !old->m_highlightOverride) old->SetHighlighted(false);
  s->selected = keys;
  if (keys != nullptr) keys->SetHighlighted(true);
  Stamp();
}

void OvUIButtonKeys::Select(engine::Component* component) {
  if (component == nullptr) return;
  if (OvUIButtonKeys* keys = component->GetComponent<OvUIButtonKeys>()) SetSelectedObject(keys);
}

bool OvUIButtonKeys::IsSelected(engine::Component* component) {
  OvUIButtonKeys* selected = selectedObject();
  if (selected == nullptr || component == nullptr) return false;
  OvUIButtonKeys* keys = component->GetComponent<OvUIButtonKeys>();
  return keys != nullptr && keys == selected;
}

std::int64_t OvUIButtonKeys::lastFrameInputReceived() {
  ButtonKeysState* s = State();
  return s != nullptr ? s->lastFrameInputReceived : 0;
}

void OvUIButtonKeys::SetLastFrameInputReceived(std::int64_t frame) {
  if (ButtonKeysState* s = State()) s->lastFrameInputReceived = frame;
}

void OvUIButtonKeys::SetHighlightOverride(bool on) {
  m_highlightOverride = on;
  // Turning the override off keeps the highlight if this button is the selected one.
  SetHighlighted(selectedObject() == this || on);
}

void OvUIButtonKeys::SetHighlighted(bool on) {
  // Recorded even when there is no tweener or it cannot show the change now, because OnEnable
  // replays the effect from this flag.
  m_highlighted = on;
  if (engine::ui::Tweener* tween = m_tweenTarget.Get()) tween->Play(on);
}

void OvUIButtonKeys::OnEnable() {
  // An existing selection is kept, so when several buttons start selected, the first one enabled
  // wins.
  if (m_startsSelected && selectedObject() == nullptr) SetSelectedObject(this);
  // A highlight tween that ran while the button was away may show the wrong end: replay it to match.
  if (engine::ui::Tweener* tween = m_tweenTarget.Get()) tween->Play(m_highlighted);
}

void OvUIButtonKeys::OnDestroy() {
  // Only the selected button clears, or destroying some other button would drop the selection.
  // Clearing also stamps the frame.
  if (selectedObject() == this) ClearSelection();
}

bool OvUIButtonKeys::CanTakeInput() const {
  // The comparison is strict: in frame 120 a stamp of 120 blocks input and 119 allows it. As the
  // stamp starts at 0, frame 0 takes no input.
  return IsEnabled() && Object().IsActiveInHierarchy() && lastFrameInputReceived() < engine::Time::frameCount();
}

void OvUIButtonKeys::Update() {
  if (!CanTakeInput() || selectedObject() != this) return;
  struct Direction {
    ButtonCode code;
    const engine::Ref<OvUIButtonKeys>* link;
  };
  // The order here is the priority. If Left and Down go down in the same frame, Left wins when it
  // is linked; otherwise the loop goes on to Down.
  const Direction directions[] = {{ButtonCode::Left, &m_selectOnLeft},
                                  {ButtonCode::Right, &m_selectOnRight},
                                  {ButtonCode::Down, &m_selectOnDown},
                                  {ButtonCode::Up, &m_selectOnUp}};
  for (const Direction& d : directions) {
    OvUIButtonKeys* next = d.link->Get();
    if (next == nullptr || !ButtonInput::GetButtonDown(d.code)) continue;   // no link: try the next direction
    if (m_selectedSfx) AudioManager::PlayOneShot(m_selectedSfx);
    SetSelectedObject(next);   // stamps the frame
    return;
  }
  if (ButtonInput::GetButtonDown(ButtonCode::Ok)) {
    // Stamped before the click, so the press is already used up whatever the click handlers do,
    // and also when there is no button to click.
    Stamp();
    if (OvUIBtn* button = GetComponent<OvUIBtn>()) button->Click();
  }
}

void OvUIButtonKeys::OnClick() {
  // Does not ask CanTakeInput, so a click moves the selection even in a stamped frame.
  if (IsEnabled() && m_selectOnClick) SetSelectedObject(m_selectOnClick.Get());
}

bool OvUIButtonKeys::SelectFirst(std::initializer_list<const engine::Ref<OvUIButtonKeys>*> links) {
  for (const engine::Ref<OvUIButtonKeys>* link : links)
    if (OvUIButtonKeys* next = link->Get()) {
      SetSelectedObject(next);
      return true;
    }
  return false;
}

void OvUIButtonKeys::OnKey(engine::KeyCode key) {
  if (!CanTakeInput()) return;
  using engine::KeyCode;
  switch (key) {
    case KeyCode::Tab:
      // Shift turns the order of preference around. With only up and down linked, Tab goes down
      // and Shift+Tab goes up.
      if (engine::Input::GetKey(KeyCode::LeftShift) || engine::Input::GetKey(KeyCode::RightShift))
        SelectFirst({&m_selectOnLeft, &m_selectOnUp, &m_selectOnDown, &m_selectOnRight});
      else
        SelectFirst({&m_selectOnRight, &m_selectOnDown, &m_selectOnUp, &m_selectOnLeft});
      break;
    case KeyCode::Up:
    case KeyCode::Down:
    case KeyCode::Left:
    case KeyCode::Right: {
      const engine::Ref<OvUIButtonKeys>& link = key == KeyCode::Up     ? m_selectOnUp
                                                : key == KeyCode::Down ? m_selectOnDown
                                                : key == KeyCode::Left ? m_selectOnLeft
                                                                       : m_selectOnRight;
      // Only a key this button acts on is taken: a button the mouse last clicked (the map's Zoom,
      // say) keeps receiving the arrows while the highlight is elsewhere, and stamping for a key it
      // has no link for would stop the highlighted button from moving at all.
      if (OvUIButtonKeys* next = link.Get()) SetSelectedObject(next);   // stamps the frame
      break;
    }
    default: break;
  }
}

}  // namespace game
