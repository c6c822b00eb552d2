#pragma once

#include <memory>

#include "engine/core/scene/ref.h"
#include "engine/ui/pointer_receivers.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/widget_trigger.h"

namespace engine {
class Collider;
class FieldSink;
}  // namespace engine

namespace game {

/// A button back-end without a widget: a bare collider the toolkit sends pointer notifications for. The
/// click's sender is the collider; it has no text and no tint.
class ColliderBtn final : public UIBtn {
public:
  ColliderBtn(engine::Collider* collider, engine::Transform& owner);

  void RaiseClick();
  void SetControlState(UIClickableControlState state) { m_controlState = state; }

  UIClickedEvent& Clicked() override { return m_clicked; }
  engine::Bounds bounds() override;
  UIEvent& GotClicked() override { return m_gotClicked; }
  UIClickableControlState controlState() override { return m_controlState; }
  /// Raises the click directly, without press notifications.
  void Click() override { RaiseClick(); }
  /// The collider's enabled flag.
  bool controlEnabled() override;
  void SetControlEnabled(bool enabled) override;
  engine::Transform& transform() override;
  bool isHidden() override;
  void Hide(bool tf) override;
  std::string text() override { return {}; }
  void SetText(std::string_view text) override;
  float textWidth() override;
  float textHeight() override;
  void SetClippingRect(Rect3D rect) override;
  void Unclip() override;
  engine::Color tintColor() override;
  void SetTintColor(engine::Color color) override;
  void SetSize(float w, float h) override;
  float width() override { return bounds().Size().x; }
  float height() override { return bounds().Size().y; }
  void Init() override {}

private:
  UIEvent m_gotClicked{"GotClicked"};
  UIClickedEvent m_clicked{"Clicked"};
  UIClickableControlState m_controlState = UIClickableControlState::NORMAL;
  engine::Ref<engine::Collider> m_button;
  engine::Transform* m_owner;
};

/// The button facade over the collider on its own object; `trigger` as on OvWidgetBtn.
class OvWidgetNoWidgetBtn final : public OvUIBtn,
                                  public engine::ui::HoverReceiver,
                                  public engine::ui::PressReceiver,
                                  public engine::ui::ClickReceiver,
                                  public engine::ui::DoubleClickReceiver {
public:
  OvWidgetNoWidgetBtn();
  ~OvWidgetNoWidgetBtn() override;
  void Fields(engine::FieldSink& f);
  UIBtn& button() override;
  ColliderBtn& colliderButton();

  void OnHover(bool isOver) override;
  void OnPress(bool isPressed) override;
  void OnClick() override;
  void OnDoubleClick() override;

  int trigger = 0;

private:
  std::unique_ptr<ColliderBtn> m_button;
};

}  // namespace game
