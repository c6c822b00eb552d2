/*
 * Runs the completion callback for either direction of a wipe. An unset callback is skipped, and
 * only the out direction logs, before its callback runs and only when one is set.
 */
#include "menus/title/screen_transition.h"

#include "engine/core/log/log.h"
#include "engine/core/util/type_name.h"
#include "framework/mvp/mvp_text.h"

namespace game {

void ScreenTransition::DispatchTransitionInCompleteEvent() {
  if (TransitionInCompleteEvent) TransitionInCompleteEvent();
}

void ScreenTransition::DispatchTransitionOutCompleteEvent() {
  if (!TransitionOutCompleteEvent) return;
  engine::Log::Info("[" + EngineTimeText() + "][" + engine::FullTypeNameOf(*this) +
                    "] Dispatching transition out complete event.");
  TransitionOutCompleteEvent();
}

}  // namespace game
