/*
 * Makes a bare collider act as a button. OvWidgetNoWidgetBtn takes pointer notifications, raises a
 * click for the one its trigger names, and records press and hover in the control state of a
 * ColliderBtn created on first use. The collider supplies the bounds, the enabled flag and the
 * event sender, and is checked for null before each of these uses. Text, tint and size changes
 * throw, as a collider has nothing to apply them to.
 */
#include "presentation/ui/ov_widget_no_widget_btn.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"
#include "framework/utils/framework_errors.h"
#include "presentation/ui/backing_component.h"

namespace game {

ColliderBtn::ColliderBtn(engine::Collider* collider, engine::Transform& owner) : m_button(collider), m_owner(&owner) {}

void ColliderBtn::RaiseClick() {
  engine::Collider* c = m_button.Get();
  // With the collider gone both events are still raised, the first with an empty sender.
  m_gotClicked.Invoke(c != nullptr ? SenderOf(*c) : EventSender{}, EventArgs::Empty());
  m_clicked.Invoke();
}

engine::Bounds ColliderBtn::bounds() {
  engine::Collider* c = m_button.Get();
  return c != nullptr ? c->GetBounds() : engine::Bounds{};
}

bool ColliderBtn::controlEnabled() {
  engine::Collider* c = m_button.Get();
  return c != nullptr && c->IsEnabled();
}

// The control state is not touched, so controlEnabled() is the one to ask whether the button is
// usable; controlState() does not turn DISABLED here.
void ColliderBtn::SetControlEnabled(bool enabled) {
  if (engine::Collider* c = m_button.Get()) c->SetEnabled(enabled);
}

engine::Transform& ColliderBtn::transform() { return BackingTransform(m_button, *m_owner); }

bool ColliderBtn::isHidden() { return IsBackingHidden(m_button); }

void ColliderBtn::Hide(bool tf) { HideBacking(m_button, tf); }

// Writing throws although text() quietly returns an empty string, so code that handles buttons
// generically can read the text but not set it.
void ColliderBtn::SetText(std::string_view) { throw NotSupportedError(UI_NOT_SUPPORTED); }
float ColliderBtn::textWidth() { throw NotSupportedError("A collider button has no text."); }
float ColliderBtn::textHeight() { throw NotSupportedError("A collider button has no text."); }
void ColliderBtn::SetClippingRect(Rect3D) { throw NotSupportedError(UI_NOT_SUPPORTED); }
void ColliderBtn::Unclip() { throw NotSupportedError(UI_NOT_SUPPORTED); }
engine::Color ColliderBtn::tintColor() { throw NotSupportedError("No tint on a collider."); }
void ColliderBtn::SetTintColor(engine::Color) { throw NotSupportedError("No tint on a collider."); }
void ColliderBtn::SetSize(float, float) { throw NotSupportedError("SetSize is not supported on a collider button."); }

OvWidgetNoWidgetBtn::OvWidgetNoWidgetBtn() = default;
OvWidgetNoWidgetBtn::~OvWidgetNoWidgetBtn() = default;

void OvWidgetNoWidgetBtn::Fields(engine::FieldSink& f) { f.Add("trigger", trigger); }

UIBtn& OvWidgetNoWidgetBtn::button() { return colliderButton(); }

ColliderBtn& OvWidgetNoWidgetBtn::colliderButton() {
  if (!m_button) m_button = std::make_unique<ColliderBtn>(GetComponent<engine::Collider>(), GetTransform());
  return *m_button;
}

void OvWidgetNoWidgetBtn::OnPress(bool isPressed) {
  if (!IsEnabled()) return;
  ColliderBtn& b = colliderButton();
  // The click comes before the state change: with a release trigger, handlers still see ACTIVE
  // after a press. No tap flag is needed, because ColliderBtn::Click() sends no press
  // notifications.
  if (TriggerIs(trigger, PressTrigger(isPressed))) b.RaiseClick();
  b.SetControlState(isPressed ? UIClickableControlState::ACTIVE : UIClickableControlState::NORMAL);
}

void OvWidgetNoWidgetBtn::OnClick() {
  if (IsEnabled() && TriggerIs(trigger, WidgetTrigger::OnClick)) colliderButton().RaiseClick();
}

void OvWidgetNoWidgetBtn::OnDoubleClick() {
  if (IsEnabled() && TriggerIs(trigger, WidgetTrigger::OnDoubleClick)) colliderButton().RaiseClick();
}

// Leaving sets NORMAL even if the press has not ended, so ACTIVE can be lost before the release.
void OvWidgetNoWidgetBtn::OnHover(bool isOver) {
  colliderButton().SetControlState(isOver ? UIClickableControlState::OVER : UIClickableControlState::NORMAL);
}

}  // namespace game
