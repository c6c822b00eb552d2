/*
 * Shows a loading label through a camera that Awake switches off and Show switches on again. Show
 * then starts a routine that steps the label's text until the label is gone.
 */
#include "presentation/ui/loading.h"

#include <string>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/camera.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

void Loading::Fields(engine::FieldSink& f) {
  f.Add("m_camera", m_camera);
  f.Add("m_loadingLabel", m_loadingLabel);
}

void Loading::Awake() {
  if (engine::Camera* camera = m_camera.Get()) camera->Object().SetActive(false);
}

void Loading::Show() {
  engine::Log::Info(std::to_string(engine::Time::frameCount()) + " Showing loading text.");
  Object().MarkPersistent();
  if (engine::Camera* camera = m_camera.Get()) camera->Object().SetActive(true);
  StartRoutine(Ellipsis());
}

engine::Routine Loading::Ellipsis() {
  static const char* const TEXTS[] = {"Loading", "Loading.", "Loading..", "Loading..."};
  while (m_loadingLabel) {
    for (const char* text : TEXTS) {
      // The label may go away during a wait, so it is fetched again for each step. One pass over
      // the four texts takes 4 * 0.25 = 1 second.
      if (OvUITxt* label = m_loadingLabel.Get()) label->SetText(text);
      co_await engine::Seconds(STEP);
    }
  }
}

}  // namespace game
