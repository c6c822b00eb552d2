/*
 * Drives a toolkit button and its label through the UIBtn interface, and turns pointer
 * notifications into clicks. OvWidgetBtn receives the notifications, compares each press, click or
 * double click with its trigger, and on a match calls RaiseClick() on the WidgetBtn that it builds
 * on first use and keeps. Both share the control state and the flag set during Click(), which
 * stops a simulated tap from counting twice. The toolkit button is fetched anew in each operation,
 * as it can be gone while this back-end lives on.
 */
#include "presentation/ui/ov_widget_btn.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/messages.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "framework/utils/framework_errors.h"
#include "presentation/ui/backing_component.h"
#include "presentation/ui/ov_ui_txt.h"
#include "presentation/ui/ov_widget_txt.h"

namespace game {

WidgetBtn::WidgetBtn(engine::ui::Button* button, UIText* label, std::unique_ptr<WidgetTxt> ownedLabel,
                     engine::Transform& owner)
    : m_button(button), m_label(label), m_ownedLabel(std::move(ownedLabel)), m_owner(&owner) {
  // The member is read, not the parameter, which the move has just emptied. An owned wrapper
  // replaces whatever label was passed in.
  if (m_ownedLabel) m_label = m_ownedLabel.get();
  // For a label that is not a component the cast gives null, and Label() then has nothing to
  // watch.
  m_labelComponent = dynamic_cast<engine::Component*>(m_label);
}

// Defined here because the header only forward-declares WidgetTxt, and unique_ptr needs the
// complete type to delete it.
WidgetBtn::~WidgetBtn() = default;

void WidgetBtn::RaiseClick() {
  engine::ui::Button* b = m_button.Get();
  m_gotClicked.Invoke(b != nullptr ? SenderOf(*b) : EventSender{}, EventArgs::Empty());
  m_clicked.Invoke();
}

engine::Bounds WidgetBtn::bounds() {
  engine::ui::Button* b = m_button.Get();
  if (b == nullptr) return {};
  engine::Collider* collider = b->GetComponent<engine::Collider>();
  return collider != nullptr ? collider->GetBounds() : engine::Bounds{};
}

void WidgetBtn::Click() {
  engine::ui::Button* b = m_button.Get();
  if (b == nullptr) return;
  // The press and release make the toolkit button and its neighbours react as to a real tap; the click
  // itself is raised once below, whichever notification the button's trigger names.
  m_inClick = true;
  // OvWidgetBtn::OnPress on this object hears this too. If its trigger named the press, then
  // without the flag one Click() would raise two clicks: one from there and one from RaiseClick()
  // below.
  engine::SendToComponents<engine::ui::PressReceiver>(b->Object(), [](engine::ui::PressReceiver& r) { r.OnPress(true); });
  engine::SendToComponents<engine::ui::PressReceiver>(b->Object(), [](engine::ui::PressReceiver& r) { r.OnPress(false); });
  m_inClick = false;
  RaiseClick();
}

bool WidgetBtn::controlEnabled() {
  engine::ui::Button* b = m_button.Get();
  return b != nullptr && b->isEnabled();
}

void WidgetBtn::SetControlEnabled(bool enabled) {
  engine::ui::Button* b = m_button.Get();
  if (b == nullptr) return;
  UIText* label = Label();
  // The old enabled flag is tested before SetIsEnabled overwrites it. Enabling a button that is
  // already enabled therefore leaves an OVER or ACTIVE state and the label's tint alone.
  if (!enabled) {
    m_controlState = UIClickableControlState::DISABLED;
    if (label != nullptr) label->SetTintColor(b->disabledColor());
  } else if (!b->isEnabled()) {
    m_controlState = UIClickableControlState::NORMAL;
    if (label != nullptr) label->SetTintColor(b->defaultColor());
  }
  b->SetIsEnabled(enabled);
}

engine::Transform& WidgetBtn::transform() { return BackingTransform(m_button, *m_owner); }

bool WidgetBtn::isHidden() { return IsBackingHidden(m_button); }

void WidgetBtn::Hide(bool tf) { HideBacking(m_button, tf); }

UIText* WidgetBtn::Label() const {
  // A label that is a component may be destroyed before the button.
  if (!m_labelComponent.GetHandle().IsNull() && !m_labelComponent) return nullptr;
  // May still be null when no label was found, so callers check the result.
  return m_label;
}

std::string WidgetBtn::text() {
  UIText* label = Label();
  return label != nullptr ? label->text() : std::string();
}

void WidgetBtn::SetText(std::string_view text) {
  if (UIText* label = Label()) label->SetText(text);
}

float WidgetBtn::textWidth() { throw NotSupportedError("textWidth is not supported on a toolkit button."); }
float WidgetBtn::textHeight() { throw NotSupportedError("textHeight is not supported on a toolkit button."); }
void WidgetBtn::SetClippingRect(Rect3D) { throw NotSupportedError(UI_NOT_SUPPORTED); }
void WidgetBtn::Unclip() { throw NotSupportedError(UI_NOT_SUPPORTED); }
void WidgetBtn::SetSize(float, float) { throw NotSupportedError("SetSize is not supported on a toolkit button."); }

engine::Color WidgetBtn::tintColor() {
  engine::ui::Button* b = m_button.Get();
  return b != nullptr ? b->defaultColor() : engine::Color::White();
}

// The label is not recoloured here; it takes this colour when SetControlEnabled turns a disabled
// button on again.
void WidgetBtn::SetTintColor(engine::Color color) {
  if (engine::ui::Button* b = m_button.Get()) b->SetDefaultColor(color);
}

OvWidgetBtn::OvWidgetBtn() = default;
OvWidgetBtn::~OvWidgetBtn() = default;

void OvWidgetBtn::Fields(engine::FieldSink& f) {
  f.Add("trigger", trigger);
  f.Add("m_label", m_label);
}

UIBtn& OvWidgetBtn::button() { return widgetButton(); }

// The label is chosen once, in this order: the assigned m_label, the first UIText below this
// object, then a toolkit label wrapped in a WidgetTxt. Children added after the first call are not
// considered.
WidgetBtn& OvWidgetBtn::widgetButton() {
  if (m_button) return *m_button;
  UIText* label = m_label.Get();
  std::unique_ptr<WidgetTxt> wrapped;
  if (label == nullptr) {
    // Depth-first among the descendants (the object itself excluded).
    const engine::Transform& self = GetTransform();
    for (std::size_t i = 0; i < self.ChildCount() && label == nullptr; ++i)
      label = self.Child(i).Object().GetComponentInChildren<UIText>();
    if (label == nullptr) {
      engine::ui::Label* toolkitLabel = nullptr;
      for (std::size_t i = 0; i < self.ChildCount() && toolkitLabel == nullptr; ++i)
        toolkitLabel = self.Child(i).Object().GetComponentInChildren<engine::ui::Label>();
      // label stays null here; the WidgetBtn constructor points itself at the wrapper it receives.
      if (toolkitLabel != nullptr) wrapped = std::make_unique<WidgetTxt>(toolkitLabel, false, toolkitLabel->GetTransform());
    }
  }
  m_button = std::make_unique<WidgetBtn>(GetComponent<engine::ui::Button>(), label, std::move(wrapped), GetTransform());
  return *m_button;
}

void OvWidgetBtn::OnPress(bool isPressed) {
  if (!IsEnabled()) return;
  WidgetBtn& b = widgetButton();
  if (!b.inClick() && TriggerIs(trigger, PressTrigger(isPressed))) b.RaiseClick();
  // Tested after the click, so a handler that disables the button keeps its DISABLED state.
  // Handlers also still see the state from before this press or release.
  if (b.controlState() != UIClickableControlState::DISABLED)
    b.SetControlState(isPressed ? UIClickableControlState::ACTIVE : UIClickableControlState::NORMAL);
}

// No inClick() test is needed, since Click() sends only press notifications.
void OvWidgetBtn::OnClick() {
  if (IsEnabled() && TriggerIs(trigger, WidgetTrigger::OnClick)) widgetButton().RaiseClick();
}

void OvWidgetBtn::OnDoubleClick() {
  if (IsEnabled() && TriggerIs(trigger, WidgetTrigger::OnDoubleClick)) widgetButton().RaiseClick();
}

void OvWidgetBtn::OnHover(bool isOver) {
  WidgetBtn& b = widgetButton();
  // A disabled button stays DISABLED under the pointer, so its state never reports it usable.
  if (!b.controlEnabled()) return;
  b.SetControlState(isOver ? UIClickableControlState::OVER : UIClickableControlState::NORMAL);
}

}  // namespace game
