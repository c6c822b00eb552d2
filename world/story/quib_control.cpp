/*
 * Blocks or frees the hero's input under a key on entry, and finishes whether or not that could be
 * done.
 */
#include "world/story/quib_control.h"

#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/fsm/machine.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "world/story/story_hero.h"

namespace game {

void QuibControl::OnEnter() {
  // Actions without an id share the empty key, so one of them can lift a block another has set.
  m_inputKeyUsed = m_id.IsNone() ? std::string() : m_id.Get();
  if (m_playerHasControl.IsNone()) {
    engine::Log::Error("QuibControl on " + Owner().Name() + " in state " + Machine().ActiveStateName() +
                       " is not set up properly.");
  } else if (QuibMovementController* movement = StoryHeroMovement(*this, "QuibControl")) {
    movement->InputActive(m_inputKeyUsed, m_playerHasControl.Get());
  }
  Finish();
}

}  // namespace game
