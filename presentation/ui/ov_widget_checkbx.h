#pragma once

#include <memory>

#include "engine/core/scene/ref.h"
#include "engine/ui/pointer_receivers.h"
#include "presentation/ui/ov_ui_checkbx.h"
#include "presentation/ui/widget_trigger.h"

namespace engine {
class FieldSink;
}
namespace engine::ui {
class Toggle;
}

namespace game {

/// A checkbox back-end over a toolkit toggle. Its state is always NORMAL; a click raises GotClicked only.
class WidgetCheckbx final : public UICheckbx {
public:
  WidgetCheckbx(engine::ui::Toggle* toggle, engine::Transform& owner);

  /// GotClicked with the toggle as sender and empty arguments.
  void RaiseClick();
  bool inClick() const { return m_inClick; }

  bool isChecked() override;
  UIEvent& GotClicked() override { return m_gotClicked; }
  UIClickableControlState controlState() override { return UIClickableControlState::NORMAL; }
  /// One tap: the toggle flips once and GotClicked is raised once, whatever the trigger.
  void Click() override;
  bool controlEnabled() override;
  void SetControlEnabled(bool enabled) override;
  engine::Transform& transform() override;
  bool isHidden() override;
  void Hide(bool tf) override;

private:
  UIEvent m_gotClicked{"GotClicked"};
  engine::Ref<engine::ui::Toggle> m_checkbox;
  engine::Transform* m_owner;
  bool m_inClick = false;
};

/// The checkbox facade over the toolkit toggle on its own object; its `trigger` names the notification
/// that counts as a click (as on OvWidgetBtn).
class OvWidgetCheckbx final : public OvUICheckbx,
                              public engine::ui::PressReceiver,
                              public engine::ui::ClickReceiver,
                              public engine::ui::DoubleClickReceiver {
public:
  void Fields(engine::FieldSink& f);
  UICheckbx& checkbox() override;
  WidgetCheckbx& widgetCheckbox();

  void OnPress(bool isPressed) override;
  void OnClick() override;
  void OnDoubleClick() override;

  int trigger = 0;

private:
  std::unique_ptr<WidgetCheckbx> m_checkbox;
};

}  // namespace game
