#pragma once

#include "world/story/scripted_action.h"

namespace game {

/// Snaps the hero onto the ground below him on entry, then finishes; nothing without a hero.
class QuibGoToGround final : public ScriptedAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

}  // namespace game
