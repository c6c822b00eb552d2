/*
 * Hands the item menu panel's animator, buttons and sounds to a field sink by name; the first
 * three keys have no m_ prefix, just like their members.
 */
#include "menus/shop/inventory_menu_view.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/render/animator.h"
#include "presentation/ui/ov_ui_btn.h"

namespace game {

void InventoryMenuView::Fields(engine::FieldSink& f) {
  f.Add("bottomPanelAnimator", bottomPanelAnimator);
  f.Add("confirmButton", confirmButton);
  f.Add("cancelButton", cancelButton);
  f.Add("m_menuSelectedSfx", m_menuSelectedSfx);
  f.Add("m_menuBackSfx", m_menuBackSfx);
}

}  // namespace game
