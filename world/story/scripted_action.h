#pragma once

#include "engine/fsm/action.h"
#include "framework/services/service_ref.h"

namespace game {

class EventBus;
class IInventoryService;

/// The base of the story actions that level scripts, cutscenes and town events run. It adds nothing to
/// the state machine's hooks; it only gives the scripts' actions the two things most of them reach for.
///
/// The story contract the actions share with the graphs: events sent to the own machine are "fail" (a
/// check that did not pass) and "yes"/"no" (two-way checks); hero-state changes go to the hero's machine
/// by story-named events ("storyEvolve", ...), sent to the tag "Quib".
class ScriptedAction : public engine::fsm::Action {
protected:
  /// The inventory service, asked of the service locator on first use and again for as long as the
  /// answer is none (a script can run before the boot scene has registered it); kept once found.
  IInventoryService* inventory();
  /// The current engine's event bus.
  static EventBus& eventBus();

private:
  ServiceRef<IInventoryService> m_inventory;
};

}  // namespace game
