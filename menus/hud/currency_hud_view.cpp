/*
 * Hands the coin number's reference and the list of fading pictures to the field sink under their
 * member names.
 */
#include "menus/hud/currency_hud_view.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "presentation/ui/ov_sprite.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

void CurrencyHudView::Fields(engine::FieldSink& f) {
  f.Add("m_coinQuantity", m_coinQuantity);
  f.Add("m_spritesToFade", m_spritesToFade);
}

}  // namespace game
