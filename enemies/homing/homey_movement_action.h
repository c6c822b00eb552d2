#pragma once

#include "enemies/core/npc_action.h"

namespace game {

/// The homey's flight: once it has seen the hero while it is itself on screen, it flies straight at him
/// at its sheet speed, its right axis turned away from him. Out of sight it keeps its last velocity. A
/// homey that has fallen off screen and more than `stopFollowRange` behind him gives up: it stops and
/// waits to see him on screen again.
class HomeyMovementAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void DoUpdate() override;

  engine::fsm::FsmFloat stopFollowRange = 35.0f;
  bool follow = false;

private:
  void ResetFollow();
};

}  // namespace game
