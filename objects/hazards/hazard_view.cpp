/*
 * Answers the hazards' questions about pause and visibility from the gameplay manager and the
 * follow camera, which are looked up again on each call. Both on-screen tests build on
 * HazardCameraBounds and compare x and y only, so depth has no say.
 */
#include "objects/hazards/hazard_view.h"

#include "core/base/i_gameplay_manager.h"
#include "presentation/contracts/i_quib_camera.h"

namespace game {

bool HazardGameIsPaused() {
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  const IGameplayManager* m = manager.Get();
  return m != nullptr && m->pauseData().paused();
}

std::optional<engine::Bounds> HazardCameraBounds() {
  IQuibCamera* camera = IQuibCamera::instance();
  if (camera == nullptr) return std::nullopt;
  return camera->cameraBounds();
}

bool HazardBoxOnScreen(const engine::Bounds& box, float padding) {
  const std::optional<engine::Bounds> view = HazardCameraBounds();
  if (!view) return false;
  // Padding widens each side: a view from x 0 to 20 padded by 3 runs from -3 to 23, and a box that
  // starts at exactly 23 is still off screen.
  const engine::Vec3 lo = view->Min() - engine::Vec3{padding, padding, 0.0f};
  const engine::Vec3 hi = view->Max() + engine::Vec3{padding, padding, 0.0f};
  return box.Max().x > lo.x && box.Min().x < hi.x && box.Max().y > lo.y && box.Min().y < hi.y;
}

bool HazardPointOnScreen(engine::Vec3 point, float padding) {
  const std::optional<engine::Bounds> view = HazardCameraBounds();
  if (!view) return false;
  return view->Min().x - padding < point.x && point.x < view->Max().x + padding && view->Min().y - padding < point.y &&
         point.y < view->Max().y + padding;
}

}  // namespace game
