/*
 * The language comes from a literal in Start, so editing the registered debug field does not
 * change it.
 */
#include "presentation/ui/widget_localization_init.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/ui/strings.h"

namespace game {

void WidgetLocalizationInit::Fields(engine::FieldSink& f) {
  f.Add("m_engineEditorDebugLanguage", m_engineEditorDebugLanguage);
}

void WidgetLocalizationInit::Start() { engine::ui::Strings::SetLanguage("English"); }

}  // namespace game
