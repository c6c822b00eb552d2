/*
 * Presents a toolkit toggle as a checkbox and reports clicks on it. The toggle holds the checked
 * value, so nothing is cached here that could drift from it. OvWidgetCheckbx matches notifications
 * against its trigger and passes hits to the WidgetCheckbx it creates on demand, while Click()
 * simulates a tap under a flag that mutes those matches.
 */
#include "presentation/ui/ov_widget_checkbx.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/messages.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/toggle.h"
#include "presentation/ui/backing_component.h"

namespace game {

WidgetCheckbx::WidgetCheckbx(engine::ui::Toggle* toggle, engine::Transform& owner) : m_checkbox(toggle), m_owner(&owner) {}

void WidgetCheckbx::RaiseClick() {
  engine::ui::Toggle* t = m_checkbox.Get();
  m_gotClicked.Invoke(t != nullptr ? SenderOf(*t) : EventSender{}, EventArgs::Empty());
}

bool WidgetCheckbx::isChecked() {
  engine::ui::Toggle* t = m_checkbox.Get();
  return t != nullptr && t->value();
}

void WidgetCheckbx::Click() {
  engine::ui::Toggle* t = m_checkbox.Get();
  if (t == nullptr) return;
  // The press and release reach the toggle's neighbours as in a real tap but raise nothing here; the
  // toggle then flips through its own click handling, and the click is raised exactly once.
  m_inClick = true;
  engine::SendToComponents<engine::ui::PressReceiver>(t->Object(), [](engine::ui::PressReceiver& r) { r.OnPress(true); });
  engine::SendToComponents<engine::ui::PressReceiver>(t->Object(), [](engine::ui::PressReceiver& r) { r.OnPress(false); });
  // Called on the toggle directly instead of being sent to every click receiver on the object.
  t->OnClick();
  m_inClick = false;
  // Raised after the flip, so a handler reading isChecked() gets the new value: a box that was off
  // reports true.
  RaiseClick();
}

bool WidgetCheckbx::controlEnabled() {
  engine::ui::Toggle* t = m_checkbox.Get();
  return t != nullptr && t->IsEnabled();
}

void WidgetCheckbx::SetControlEnabled(bool enabled) {
  if (engine::ui::Toggle* t = m_checkbox.Get()) t->SetEnabled(enabled);
}

engine::Transform& WidgetCheckbx::transform() { return BackingTransform(m_checkbox, *m_owner); }

bool WidgetCheckbx::isHidden() { return IsBackingHidden(m_checkbox); }

void WidgetCheckbx::Hide(bool tf) { HideBacking(m_checkbox, tf); }

void OvWidgetCheckbx::Fields(engine::FieldSink& f) { f.Add("trigger", trigger); }

UICheckbx& OvWidgetCheckbx::checkbox() { return widgetCheckbox(); }

WidgetCheckbx& OvWidgetCheckbx::widgetCheckbox() {
  // The toggle may be null; isChecked() is then false and Click() does nothing.
  if (!m_checkbox) m_checkbox = std::make_unique<WidgetCheckbx>(GetComponent<engine::ui::Toggle>(), GetTransform());
  return *m_checkbox;
}

void OvWidgetCheckbx::OnPress(bool isPressed) {
  if (!IsEnabled()) return;
  WidgetCheckbx& c = widgetCheckbox();
  if (!c.inClick() && TriggerIs(trigger, PressTrigger(isPressed))) c.RaiseClick();
}

void OvWidgetCheckbx::OnClick() {
  if (!IsEnabled() || !TriggerIs(trigger, WidgetTrigger::OnClick)) return;
  WidgetCheckbx& c = widgetCheckbox();
  // Click() raises its own event at the end, so a click notification arriving during the simulated
  // tap must not add a second.
  if (!c.inClick()) c.RaiseClick();
}

void OvWidgetCheckbx::OnDoubleClick() {
  if (IsEnabled() && TriggerIs(trigger, WidgetTrigger::OnDoubleClick)) widgetCheckbox().RaiseClick();
}

}  // namespace game
