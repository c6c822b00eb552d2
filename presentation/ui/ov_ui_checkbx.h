#pragma once

#include "engine/core/scene/component.h"
#include "presentation/ui/ui_interfaces.h"

namespace game {

/// The checkbox facade: forwards every operation to the back-end its subclass supplies; its transform is
/// its own.
class OvUICheckbx : public engine::Component, public virtual UICheckbx {
public:
  bool isChecked() override { return checkbox().isChecked(); }
  UIEvent& GotClicked() override { return checkbox().GotClicked(); }
  UIClickableControlState controlState() override { return checkbox().controlState(); }
  void Click() override { checkbox().Click(); }
  bool controlEnabled() override { return checkbox().controlEnabled(); }
  void SetControlEnabled(bool enabled) override { checkbox().SetControlEnabled(enabled); }
  engine::Transform& transform() override { return GetTransform(); }
  bool isHidden() override { return checkbox().isHidden(); }
  void Hide(bool tf) override { checkbox().Hide(tf); }

  /// The back-end; subclasses make it on first read and keep it.
  virtual UICheckbx& checkbox() = 0;
};

}  // namespace game
