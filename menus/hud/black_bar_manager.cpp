/*
 * Reads and writes one bool on the animator found in Awake. The animator holds the only copy of
 * that state, so without one the bars read as hidden and setting them does nothing.
 */
#include "menus/hud/black_bar_manager.h"

#include "engine/core/scene/scene_object.h"
#include "engine/render/animator.h"

namespace game {

void BlackBarManager::Awake() { m_barsAnimator = engine::Ref<engine::Animator>(Object().GetComponent<engine::Animator>()); }

bool BlackBarManager::barsVisible() const {
  engine::Animator* animator = m_barsAnimator.Get();
  return animator != nullptr && animator->GetBool(BARS_VISIBLE);
}

void BlackBarManager::SetBarsVisible(bool visible) {
  if (engine::Animator* animator = m_barsAnimator.Get()) animator->SetBool(BARS_VISIBLE, visible);
}

}  // namespace game
