/*
 * Caches the camera in Awake, then fixes its aspect and sizes its viewport rectangle from the
 * window's shape at Start and at each focus change.
 */
#include "world/scene/widescreen_viewport.h"

#include "engine/core/app/screen.h"
#include "engine/core/math/rect.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"

namespace game {

void WidescreenViewport::Awake() {
  engine::Camera* camera = Object().GetComponent<engine::Camera>();
  if (camera == nullptr) {
    engine::Destroy(*this);
    return;
  }
  m_cachedCamera = engine::Ref<engine::Camera>(*camera);
}

void WidescreenViewport::Start() { Refit(); }

void WidescreenViewport::OnAppFocus(bool /*focused*/) { Refit(); }

void WidescreenViewport::Refit() {
  engine::Camera* camera = m_cachedCamera.Get();
  if (camera == nullptr) return;
  camera->SetAspect(WIDTH_PER_HEIGHT);
  const float window = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  const float scale = window / WIDTH_PER_HEIGHT;
  // Scale is the window's shape over 16:9. A 4:3 window gives 0.75: full width, height 0.75,
  // starting at y 0.125. A 32:9 window gives 2: full height, width 0.5, starting at x 0.25.
  if (scale < 1.0f) camera->SetRect(engine::Rect(0.0f, (1.0f - scale) / 2.0f, 1.0f, scale));
  else camera->SetRect(engine::Rect((1.0f - 1.0f / scale) / 2.0f, 0.0f, 1.0f / scale, 1.0f));
}

}  // namespace game
