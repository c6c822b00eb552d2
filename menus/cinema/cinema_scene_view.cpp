/*
 * Hands each setting of the slideshow view to the field sink under a key equal to its member name;
 * a member not added here stays unknown to the sink.
 */
#include "menus/cinema/cinema_scene_view.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/texture_widget.h"
#include "presentation/ui/ov_ui_btn.h"

namespace game {

void CinemaSceneView::Fields(engine::FieldSink& f) {
  f.Add("m_cinemaCards", m_cinemaCards);
  f.Add("m_cinemaParent", m_cinemaParent);
  f.Add("m_cinemaClipName", m_cinemaClipName);
  f.Add("m_skipSfx", m_skipSfx);
  f.Add("m_cinemaMusic", m_cinemaMusic);
  f.Add("m_skipButton", m_skipButton);
}

}  // namespace game
