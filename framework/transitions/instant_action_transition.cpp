/*
 * A start and an outside completion both end in DoComplete, so the actions have a single place to
 * run.
 */
#include "framework/transitions/instant_action_transition.h"

namespace game {

const std::shared_ptr<InstantActionTransition>& InstantActionTransition::DO_NOTHING() {
  static const std::shared_ptr<InstantActionTransition> instance = std::make_shared<InstantActionTransition>();
  return instance;
}

void InstantActionTransition::DoStartTransition(float /*time*/) { Complete(); }

void InstantActionTransition::DoComplete() {
  for (std::size_t i = 0; i < m_actions.size(); ++i) {
    // Calling an empty std::function would throw, so empty entries are skipped.
    if (m_actions[i]) m_actions[i]();
  }
}

}  // namespace game
