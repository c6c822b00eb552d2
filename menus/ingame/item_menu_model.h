#pragma once

#include "framework/mvp/model.h"

namespace game {

/// What the item menu asks of whoever opens it: whether it sells lasting upgrades, and whether the menu
/// is laid out for the motion controller.
class IItemMenuModel {
public:
  virtual ~IItemMenuModel() = default;
  virtual bool sellingPermaUpgrades() const = 0;
  virtual bool wiiGamepad() const = 0;
};

/// The inventory as the pause menu opens it: nothing for sale, the ordinary layout.
class ItemMenuModel final : public Model, public IItemMenuModel {
public:
  bool sellingPermaUpgrades() const override { return false; }
  bool wiiGamepad() const override { return false; }
};

}  // namespace game
