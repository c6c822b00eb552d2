/*
 * Maps an interactive object's icon id to a sprite name through a fixed table and puts that sprite
 * on the button's widget.
 */
#include "menus/hud/action_button.h"

#include <string>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/ui/sprite_widget.h"

namespace game {

void ActionButton::Fields(engine::FieldSink& f) { f.Add("m_actionButtonSprite", m_actionButtonSprite); }

// The match is exact and case-sensitive, so "tent" gives "door" while an unknown or empty id falls
// through to "attack". The returned view points at a string literal and stays valid after the
// call.
std::string_view ActionButton::SpriteForIcon(std::string_view iconId) {
  struct Row {
    std::string_view icon;
    std::string_view sprite;
  };
  static constexpr Row rows[] = {
      {"weaponMaster", "talk"},   {"architect", "talk"},       {"talk", "talk"},        {"blacksmith", "talk"},
      {"worldChanger", "door"},   {"premiumRoomDoor", "door"}, {"warpPoint", "door"},   {"tent", "door"},
      {"chest", "chest"},
  };
  for (const Row& row : rows)
    if (row.icon == iconId) return row.sprite;
  return "attack";
}

void ActionButton::SetIcon(std::string_view iconId) {
  // Without a widget the call does nothing, and the icon is not remembered for later.
  if (engine::ui::SpriteWidget* sprite = m_actionButtonSprite.Get()) sprite->SetSpriteName(std::string(SpriteForIcon(iconId)));
}

}  // namespace game
