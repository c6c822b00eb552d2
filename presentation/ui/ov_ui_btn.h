#pragma once

#include "engine/core/scene/component.h"
#include "presentation/ui/ui_interfaces.h"

namespace game {

/// The button facade: a component on the widget's object that forwards every operation to the back-end
/// its subclass supplies, read afresh on each call. Its transform is its own, wherever the back-end's
/// widget sits; events are the back-end's, so handlers see the back-end's sender.
class OvUIBtn : public engine::Component, public virtual UIBtn {
public:
  UIClickedEvent& Clicked() override { return button().Clicked(); }
  engine::Bounds bounds() override { return button().bounds(); }
  UIEvent& GotClicked() override { return button().GotClicked(); }
  UIClickableControlState controlState() override { return button().controlState(); }
  void Click() override { button().Click(); }
  bool controlEnabled() override { return button().controlEnabled(); }
  void SetControlEnabled(bool enabled) override { button().SetControlEnabled(enabled); }
  engine::Transform& transform() override { return GetTransform(); }
  bool isHidden() override { return button().isHidden(); }
  void Hide(bool tf) override { button().Hide(tf); }
  std::string text() override { return button().text(); }
  void SetText(std::string_view text) override { button().SetText(text); }
  float textWidth() override { return button().textWidth(); }
  float textHeight() override { return button().textHeight(); }
  void SetClippingRect(Rect3D rect) override { button().SetClippingRect(rect); }
  void Unclip() override { button().Unclip(); }
  engine::Color tintColor() override { return button().tintColor(); }
  void SetTintColor(engine::Color color) override { button().SetTintColor(color); }
  void SetSize(float w, float h) override { button().SetSize(w, h); }
  float width() override { return button().width(); }
  float height() override { return button().height(); }
  void Init() override { button().Init(); }

  /// The back-end; subclasses make it on first read and keep it.
  virtual UIBtn& button() = 0;
};

}  // namespace game
