/*
 * Indexes the listed templates by the name of their root object, so that a backdrop can be looked
 * up by name. The index is built once, and later changes to the list show only after
 * CreateBackgroundTemplateDictionary runs again.
 */
#include "world/backgrounds/background_view.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void BackgroundView::Fields(engine::FieldSink& f) {
  f.Add("m_defaultBackgroundTemplate", m_defaultBackgroundTemplate);
  f.Add("m_backgroundTemplates", m_backgroundTemplates);
}

const std::map<std::string, const engine::TemplateAsset*>& BackgroundView::backgroundTemplateDictionary() {
  if (!m_dictionaryBuilt) CreateBackgroundTemplateDictionary();
  return m_dictionary;
}

void BackgroundView::CreateBackgroundTemplateDictionary() {
  m_dictionary.clear();
  for (const engine::AssetRef<engine::TemplateAsset>& t : m_backgroundTemplates) {
    // Empty references and templates without a root have no name to go by and are skipped.
    if (t && t->Root() != nullptr) m_dictionary.emplace(t->Root()->Name(), t.Get());
  }
  m_dictionaryBuilt = true;
}

}  // namespace game
