/*
 * Hands three scene references to the field sink under their member names; the controller does no
 * other work of its own.
 */
#include "menus/hud/gameplay_gamepad_controller.h"

#include "engine/core/reflect/field_sink.h"
#include "menus/hud/gameplay_hud_presenter.h"
#include "menus/shop/item_menu_presenter.h"
#include "presentation/ui/scrim.h"

namespace game {

void GameplayGamepadController::Fields(engine::FieldSink& f) {
  f.Add("m_hudPresenter", m_hudPresenter);
  f.Add("m_itemPresenter", m_itemPresenter);
  f.Add("m_bmrLogo", m_bmrLogo);
}

}  // namespace game
