#pragma once

#include "engine/core/scene/component.h"
#include "presentation/ui/ui_interfaces.h"

namespace game {

/// The text facade: forwards every operation to the back-end its subclass supplies; its transform is its own.
class OvUITxt : public engine::Component, public virtual UIText {
public:
  std::string text() override { return uiText().text(); }
  void SetText(std::string_view text) override { uiText().SetText(text); }
  float textWidth() override { return uiText().textWidth(); }
  float textHeight() override { return uiText().textHeight(); }
  engine::Transform& transform() override { return GetTransform(); }
  bool isHidden() override { return uiText().isHidden(); }
  void Hide(bool tf) override { uiText().Hide(tf); }
  void SetClippingRect(Rect3D rect) override { uiText().SetClippingRect(rect); }
  void Unclip() override { uiText().Unclip(); }
  engine::Color tintColor() override { return uiText().tintColor(); }
  void SetTintColor(engine::Color color) override { uiText().SetTintColor(color); }

  /// The back-end; subclasses make it on first read and keep it.
  virtual UIText& uiText() = 0;
};

}  // namespace game
