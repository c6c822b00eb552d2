/*
 * Routes enabling, language changes and new keys through Refresh, which looks the key up and hands
 * the result to the Label beside it; the language connection lives from OnEnable to OnDisable.
 */
#include "engine/ui/localized_text.h"

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/strings.h"

namespace engine::ui {

void LocalizedText::Fields(FieldSink& f) { f.Add("key", m_key); }

void LocalizedText::OnEnable() {
  m_languageChanged = Strings::OnLanguageChanged().Connect(*this, [this] { Refresh(); });
  // Catches up with a language change that came while it was disabled.
  Refresh();
}

void LocalizedText::OnDisable() { m_languageChanged.Reset(); }

void LocalizedText::SetKey(std::string key) {
  m_key = std::move(key);
  if (IsActiveAndEnabled()) Refresh();
}

void LocalizedText::Refresh() {
  Label* label = GetComponent<Label>();
  if (label == nullptr) {
    if (!m_warned) Log::Warning("LocalizedText: no Label on the object to show '" + m_key + "' in", &Object());
    m_warned = true;
    return;
  }
  // An empty key leaves the label's present text alone.
  if (m_key.empty()) return;
  label->SetText(Strings::Get(m_key));
}

}  // namespace engine::ui
