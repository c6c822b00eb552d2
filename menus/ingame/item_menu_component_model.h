#pragma once

#include "framework/mvp/model.h"
#include "menus/ingame/item_menu_model.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The item menu's model as a scene object carries it, for a story action to hand the blacksmith's menu:
/// it sells lasting upgrades unless the scene says otherwise.
class ItemMenuComponentModel final : public DefaultModel, public IItemMenuModel {
public:
  void Fields(engine::FieldSink& f);

  bool sellingPermaUpgrades() const override { return m_permaUpgrades; }
  bool wiiGamepad() const override { return m_isWiiGamepad; }

  bool m_permaUpgrades = true;
  bool m_isWiiGamepad = false;
};

}  // namespace game
