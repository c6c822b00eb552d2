/*
 * Registers the menu templates and a sound as fields, and turns the template list into a lookup by
 * name.
 */
#include "menus/gui/gui_view.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void GuiView::Fields(engine::FieldSink& f) {
  f.Add("m_guiTemplates", m_guiTemplates);
  f.Add("m_menuPauseSfx", m_menuPauseSfx);
}

const std::map<std::string, const engine::TemplateAsset*, std::less<>>& GuiView::presenterTemplates() {
  if (!m_templatesBuilt) {
    // Nothing clears this flag, so a template added to the list after the first call stays out of
    // the map.
    m_templatesBuilt = true;
    // When two roots share a name, emplace keeps the earlier entry.
    for (const engine::AssetRef<engine::TemplateAsset>& t : m_guiTemplates)
      if (t && t->Root() != nullptr) m_presenterTemplates.emplace(t->Root()->Name(), t.Get());
  }
  return m_presenterTemplates;
}

}  // namespace game
