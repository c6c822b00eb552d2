#pragma once

#include "world/story/scripted_action.h"

namespace game {

/// Switches off the first collider on its machine's object or below it (a door that opens for good),
/// then finishes.
class RemoveColliderAction final : public ScriptedAction {
public:
  void OnEnter() override;
};

}  // namespace game
