#pragma once

#include <memory>

#include "engine/core/scene/ref.h"
#include "engine/ui/widget.h"
#include "presentation/ui/ov_ui_prog_bar.h"

namespace engine {
class FieldSink;
}
namespace engine::ui {
class Slider;
}  // namespace engine::ui

namespace game {

/// A bar back-end over a toolkit slider, limited to 100 steps when made. Its tint is the slider's fill
/// widget's colour; writing it recolours the background widget too when there is one.
class WidgetProgBar final : public UIProgBar {
public:
  WidgetProgBar(engine::ui::Slider* slider, engine::ui::Widget* background, engine::Transform& owner);

  float pctFull() override;
  /// A value that is not a number is refused.
  void SetPctFull(float value) override;
  engine::Transform& transform() override;
  bool isHidden() override;
  void Hide(bool tf) override;
  engine::Color tintColor() override;
  void SetTintColor(engine::Color color) override;

  engine::ui::Widget* backgroundWidget() const { return m_backgroundWidget.Get(); }
  void SetBackgroundWidget(engine::ui::Widget* widget) { m_backgroundWidget = widget; }
  /// The slider's fill widget.
  engine::ui::Widget* foregroundWidget() const;
  void SetForegroundWidget(engine::ui::Widget* widget);

private:
  engine::Ref<engine::ui::Slider> m_progBar;
  engine::Ref<engine::ui::Widget> m_backgroundWidget;
  engine::Transform* m_owner;
};

class OvWidgetProgBar final : public OvUIProgBar {
public:
  void Fields(engine::FieldSink& f);
  UIProgBar& progBar() override;

  engine::Ref<engine::ui::Widget> m_backgroundWidget;

private:
  std::unique_ptr<WidgetProgBar> m_progBar;
};

}  // namespace game
