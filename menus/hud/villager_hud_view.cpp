/*
 * Registers the counter's label and the list of sprites that fade with it, under their member
 * names.
 */
#include "menus/hud/villager_hud_view.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "presentation/ui/ov_sprite.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

void VillagerHudView::Fields(engine::FieldSink& f) {
  f.Add("m_villagerHudLabel", m_villagerHudLabel);
  f.Add("m_spritesToFade", m_spritesToFade);
}

}  // namespace game
