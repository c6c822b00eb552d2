/*
 * Decides each frame whether this light should hold one of the darkness manager's limited slots,
 * and registers or unregisters to match. The manager's list is the authority; m_registered is a
 * copy refreshed from it. Every path copes with a missing manager, so the load order of lights and
 * manager does not matter.
 */
#include "objects/tiles/dark_remover.h"

#include "core/contracts/i_npc.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"
#include "objects/tiles/darkness_manager.h"

namespace game {

void DarkRemover::Awake() { m_optionalNpc = engine::Ref<INpc>(GetComponent<INpc>()); }

bool DarkRemover::LightIsVisible(engine::Vec3 viewport) {
  // With a margin of 0.35 the range is -0.35 to 1.35 on both axes: a light at x 1.2 still counts,
  // one at 1.4 does not.
  const float lo = -VIEW_MARGIN, hi = 1.0f + VIEW_MARGIN;
  return viewport.x > lo && viewport.x < hi && viewport.y > lo && viewport.y < hi;
}

engine::Vec3 DarkRemover::viewportPosition() const {
  const engine::Ref<engine::Camera> main = engine::Camera::main();
  // Lies well below the lower limit of LightIsVisible, so without a main camera no light asks for
  // a slot.
  if (main.Get() == nullptr) return {-10.0f, -10.0f, 0.0f};
  return main->WorldToViewportPoint(GetTransform().Position());
}

bool DarkRemover::ShouldShow() const {
  if (!LightIsVisible(viewportPosition())) return false;
  const INpc* npc = m_optionalNpc.Get();
  return npc == nullptr || (!npc->isDying() && !npc->completelyDead());
}

void DarkRemover::OnEnable() {
  DarknessManager* manager = DarknessManager::instance();
  if (manager == nullptr || !LightIsVisible(viewportPosition())) return;
  m_registered = manager->IsRegistered(*this) || manager->Register(*this);
}

void DarkRemover::OnDisable() {
  m_registered = false;
  if (DarknessManager* manager = DarknessManager::instance()) manager->Unregister(*this);
}

void DarkRemover::Update() {
  DarknessManager* manager = DarknessManager::instance();
  if (manager == nullptr) {
    m_registered = false;
    return;
  }
  // Asked afresh because a replacement manager starts with empty slots; a remembered flag would
  // keep this light from registering again.
  m_registered = manager->IsRegistered(*this);
  const bool show = ShouldShow();
  if (!m_registered && show) {
    m_registered = manager->Register(*this);   // false while all slots are taken: tried again next frame
  } else if (m_registered && !show) {
    manager->Unregister(*this);
    m_registered = false;
  }
}

}  // namespace game
