#pragma once

#include "engine/core/scene/component.h"
#include "presentation/ui/ui_interfaces.h"

namespace game {

/// The sprite facade the HUD fades its icons with: forwards every operation to the back-end its subclass
/// supplies; its transform is its own.
class OvSprite : public engine::Component, public virtual Sprite {
public:
  float alpha() override { return sprite().alpha(); }
  void SetAlpha(float alpha) override { sprite().SetAlpha(alpha); }
  engine::Transform& transform() override { return GetTransform(); }
  bool isHidden() override { return sprite().isHidden(); }
  void Hide(bool tf) override { sprite().Hide(tf); }
  void SetSize(float w, float h) override { sprite().SetSize(w, h); }
  float width() override { return sprite().width(); }
  float height() override { return sprite().height(); }
  engine::Color tintColor() override { return sprite().tintColor(); }
  void SetTintColor(engine::Color color) override { sprite().SetTintColor(color); }

  /// The back-end; subclasses make it on first read and keep it.
  virtual Sprite& sprite() = 0;
};

}  // namespace game
