/*
 * Exposes two UI references as fields and, outside a development build, destroys its object in
 * Awake.
 */
#include "devtools/diagnostics/frame_rate_display.h"

#include "engine/core/app/application.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

void FrameRateDisplay::Fields(engine::FieldSink& f) {
  f.Add("m_debugText", m_debugText);
  f.Add("m_resetButton", m_resetButton);
}

void FrameRateDisplay::Awake() {
  // Destroys the whole object and not just this component, so whatever else sits on it goes too.
  if (!engine::Application::isDevelopmentBuild()) engine::Destroy(Object());
}

}  // namespace game
