#pragma once

#include "engine/core/scene/component.h"
#include "presentation/ui/ui_interfaces.h"

namespace game {

/// The progress-bar facade: forwards every operation to the back-end its subclass supplies; its
/// transform is its own.
class OvUIProgBar : public engine::Component, public virtual UIProgBar {
public:
  float pctFull() override { return progBar().pctFull(); }
  void SetPctFull(float value) override { progBar().SetPctFull(value); }
  engine::Transform& transform() override { return GetTransform(); }
  bool isHidden() override { return progBar().isHidden(); }
  void Hide(bool tf) override { progBar().Hide(tf); }
  engine::Color tintColor() override { return progBar().tintColor(); }
  void SetTintColor(engine::Color color) override { progBar().SetTintColor(color); }

  /// The back-end; subclasses make it on first read and keep it.
  virtual UIProgBar& progBar() = 0;
};

}  // namespace game
