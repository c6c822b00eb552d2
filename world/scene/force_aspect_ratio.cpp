/*
 * Fits its object's camera into the window at TARGET_ASPECT, centred. Awake caches the camera or
 * removes the component; Start and each focus change recompute the viewport.
 */
#include "world/scene/force_aspect_ratio.h"

#include "engine/core/app/screen.h"
#include "engine/core/math/rect.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"

namespace game {

void ForceAspectRatio::Awake() {
  engine::Camera* camera = Object().GetComponent<engine::Camera>();
  if (camera == nullptr) {
    engine::Destroy(*this);
    return;
  }
  m_cachedCamera = engine::Ref<engine::Camera>(*camera);
}

void ForceAspectRatio::Start() { Refit(); }

void ForceAspectRatio::OnAppFocus(bool /*focused*/) { Refit(); }

void ForceAspectRatio::Refit() {
  engine::Camera* camera = m_cachedCamera.Get();
  if (camera == nullptr) return;
  camera->SetAspect(TARGET_ASPECT);
  const float window = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  const float scale = window / TARGET_ASPECT;
  // A window too narrow, say scale 0.8, gets full width and height 0.8 from y 0.1; a wide one,
  // scale 1.25, gets width 0.8 from x 0.1.
  if (scale < 1.0f) camera->SetRect(engine::Rect(0.0f, (1.0f - scale) / 2.0f, 1.0f, scale));
  else camera->SetRect(engine::Rect((1.0f - 1.0f / scale) / 2.0f, 0.0f, 1.0f / scale, 1.0f));
}

}  // namespace game
