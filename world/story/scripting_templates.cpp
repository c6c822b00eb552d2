/*
 * Keeps the templates a level's scripts can spawn and finds them by the name of their root object.
 * A waking list registers itself with the engine unless another is already known, and the first
 * lookup by name turns the list into a dictionary.
 */
#include "world/story/scripting_templates.h"

#include "core/base/find_in_scenes.h"
#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"

namespace game {

ScriptingTemplates* ScriptingTemplates::instance() { return FindInScenes<ScriptingTemplates>(); }

void ScriptingTemplates::Fields(engine::FieldSink& f) { f.Add("m_scriptingTemplates", m_scriptingTemplates); }

void ScriptingTemplates::Awake() {
  // With two lists open, the one that woke first stays the answer until its reference reads null;
  // only then can another waking list take its place.
  engine::Ref<ScriptingTemplates>& known = engine::Engine::Current().Service<RememberedInScenes<ScriptingTemplates>>().one;
  if (known.Get() == nullptr) known = engine::Ref<ScriptingTemplates>(this);
}

const engine::TemplateAsset* ScriptingTemplates::GetTemplate(std::string_view name) {
  if (!m_dictionaryBuilt) {
    // Unset entries and templates without a root are passed over, and emplace keeps the first of
    // two equal names.
    for (const engine::AssetRef<engine::TemplateAsset>& t : m_scriptingTemplates)
      if (t && t->Root() != nullptr) m_templateDictionary.emplace(t->Root()->Name(), t.Get());
    m_dictionaryBuilt = true;
  }
  if (auto it = m_templateDictionary.find(name); it != m_templateDictionary.end()) return it->second;
  engine::Log::Warning("[" + engine::FormatFloat(engine::Time::time()) + "] Could not find template with name " +
                           std::string(name) + ".",
                       &Object());
  return nullptr;
}

}  // namespace game
