#pragma once

#include <memory>

#include "engine/core/scene/ref.h"
#include "engine/ui/pointer_receivers.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/widget_trigger.h"

namespace engine {
class FieldSink;
}
namespace engine::ui {
class Button;
}

namespace game {

class OvUITxt;
class WidgetTxt;

/// A button back-end over a toolkit button and an optional label.
class WidgetBtn final : public UIBtn {
public:
  /// `owner` answers transform() while there is no toolkit button (a configuration error).
  WidgetBtn(engine::ui::Button* button, UIText* label, std::unique_ptr<WidgetTxt> ownedLabel, engine::Transform& owner);
  ~WidgetBtn() override;

  /// GotClicked (sender the toolkit button, empty arguments), then Clicked.
  void RaiseClick();
  void SetControlState(UIClickableControlState state) { m_controlState = state; }
  /// True while `Click()` sends its press notifications: they move the state but raise nothing.
  bool inClick() const { return m_inClick; }
  engine::ui::Button* toolkitButton() const { return m_button.Get(); }

  UIClickedEvent& Clicked() override { return m_clicked; }
  engine::Bounds bounds() override;
  UIEvent& GotClicked() override { return m_gotClicked; }
  UIClickableControlState controlState() override { return m_controlState; }
  /// One tap: press and release sent to the button's object, then exactly one click.
  void Click() override;
  bool controlEnabled() override;
  void SetControlEnabled(bool enabled) override;
  engine::Transform& transform() override;
  bool isHidden() override;
  void Hide(bool tf) override;
  std::string text() override;
  void SetText(std::string_view text) override;
  float textWidth() override;
  float textHeight() override;
  void SetClippingRect(Rect3D rect) override;
  void Unclip() override;
  /// The button's default colour.
  engine::Color tintColor() override;
  void SetTintColor(engine::Color color) override;
  void SetSize(float w, float h) override;
  float width() override { return bounds().Size().x; }
  float height() override { return bounds().Size().y; }
  void Init() override {}

private:
  UIText* Label() const;

  UIEvent m_gotClicked{"GotClicked"};
  UIClickedEvent m_clicked{"Clicked"};
  UIClickableControlState m_controlState = UIClickableControlState::NORMAL;
  engine::Ref<engine::ui::Button> m_button;
  UIText* m_label;
  engine::Ref<engine::Component> m_labelComponent;   // set when the label is a component, to notice its end
  std::unique_ptr<WidgetTxt> m_ownedLabel;
  engine::Transform* m_owner;
  bool m_inClick = false;
};

/// The button facade over the toolkit button on its own object. It hears the toolkit's pointer
/// notifications and turns the one its `trigger` names into a click.
class OvWidgetBtn final : public OvUIBtn,
                          public engine::ui::HoverReceiver,
                          public engine::ui::PressReceiver,
                          public engine::ui::ClickReceiver,
                          public engine::ui::DoubleClickReceiver {
public:
  OvWidgetBtn();
  ~OvWidgetBtn() override;
  void Fields(engine::FieldSink& f);
  UIBtn& button() override;
  WidgetBtn& widgetButton();

  void OnHover(bool isOver) override;
  void OnPress(bool isPressed) override;
  void OnClick() override;
  void OnDoubleClick() override;

  int trigger = 0;
  engine::Ref<OvUITxt> m_label;

private:
  std::unique_ptr<WidgetBtn> m_button;
};

}  // namespace game
