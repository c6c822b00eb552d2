/*
 * Hands the hearts, the coin count and the loot target to the field sink by name; the HUD
 * presenter reaches them through GetView.
 */
#include "menus/hud/gameplay_hud_view.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "menus/hud/currency_hud_presenter.h"
#include "menus/hud/life_presenter.h"

namespace game {

void GameplayHUDView::Fields(engine::FieldSink& f) {
  f.Add("m_lifePresenter", m_lifePresenter);
  f.Add("m_currencyPresenter", m_currencyPresenter);
  f.Add("m_lootChestTarget", m_lootChestTarget);
}

}  // namespace game
