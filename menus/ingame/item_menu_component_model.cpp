/*
 * Registers the model's two flags with the field sink under their member names.
 */
#include "menus/ingame/item_menu_component_model.h"

#include "engine/core/reflect/field_sink.h"

namespace game {

void ItemMenuComponentModel::Fields(engine::FieldSink& f) {
  f.Add("m_permaUpgrades", m_permaUpgrades);
  f.Add("m_isWiiGamepad", m_isWiiGamepad);
}

}  // namespace game
