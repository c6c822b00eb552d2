/*
 * Swaps speaker portraits by switching child objects on and off. Lookups go through a dictionary
 * that is built on the first request and hides the portraits as it collects them, so a child added
 * later is not found. The id last displayed is remembered in lower case, which lets a further line
 * by the same speaker skip the swap.
 */
#include "world/story/portrait_selector.h"

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/core/util/ascii_lower.h"
#include "engine/ui/strings.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {
namespace {

std::string EngineTimeStamp() { return "[" + engine::FormatFloat(engine::Time::time()) + "]"; }

}  // namespace

void PortraitSelector::Fields(engine::FieldSink& f) { f.Add("m_nameLabel", m_nameLabel); }

const std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>>& PortraitSelector::portraitDictionary() {
  if (m_dictionaryBuilt) return m_portraitDictionary;
  // A flag rather than a test for an empty map: a selector without children would otherwise be
  // scanned again on each call.
  m_dictionaryBuilt = true;
  const engine::Transform& self = GetTransform();
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    engine::SceneObject& portrait = self.Child(i).Object();
    const std::string key = engine::AsciiLower(portrait.Name());
    if (m_portraitDictionary.contains(key)) {
      engine::Log::Error(EngineTimeStamp() + " PortraitSelector " + key + " has duplicate portraits.", &Object());
      continue;
    }
    m_portraitDictionary.emplace(key, engine::Ref<engine::SceneObject>(portrait));
    portrait.SetActive(false);
  }
  return m_portraitDictionary;
}

void PortraitSelector::DisplayPortrait(const std::string& id) {
  if (OvUITxt* label = m_nameLabel.Get()) label->SetText(engine::ui::Strings::Get(id));
  const std::string lower = engine::AsciiLower(id);
  // The label is already written here, so "BOB" after "Bob" can change the text while the portrait
  // stays.
  if (lower == m_currentlyDisplayedPortrait) return;
  // On the first call the remembered id is empty and this does nothing. An empty new id hides the
  // old portrait and shows none. An id without a portrait is remembered too, so the next swap
  // warns about it once more.
  Hide(m_currentlyDisplayedPortrait, true);
  Hide(lower, false);
  m_currentlyDisplayedPortrait = lower;
}

void PortraitSelector::Hide(const std::string& portraitId, bool hide) {
  if (portraitId.empty()) return;
  const auto& portraits = portraitDictionary();
  const auto found = portraits.find(engine::AsciiLower(portraitId));
  if (found == portraits.end()) {
    engine::Log::Warning(EngineTimeStamp() + " Found no dialogue portrait for portraitId \"" + portraitId + "\".", &Object());
    return;
  }
  if (engine::SceneObject* portrait = found->second.Get()) portrait->SetActive(!hide);
}

}  // namespace game
