/*
 * Hands the pause panel's buttons, animator and two sounds to a field sink, each under a text key
 * spelled like its member, so that whatever works through the sink can reach them by name.
 */
#include "menus/pause/pause_view.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/render/animator.h"
#include "presentation/ui/ov_ui_btn.h"

namespace game {

void PauseView::Fields(engine::FieldSink& f) {
  f.Add("m_mapButton", m_mapButton);
  f.Add("m_inventoryButton", m_inventoryButton);
  f.Add("m_resumeButton", m_resumeButton);
  f.Add("m_confirmButton", m_confirmButton);
  f.Add("m_cancelButton", m_cancelButton);
  f.Add("m_guiAnimator", m_guiAnimator);
  f.Add("m_menuSelectedSfx", m_menuSelectedSfx);
  f.Add("m_menuBackSfx", m_menuBackSfx);
}

}  // namespace game
