#pragma once

#include "engine/fsm/value.h"
#include "hero/actions/base_push_block_action.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Standing against a push block with Action held: takes hold of the block in front and sends "push"
/// when the facing direction is held, "pull" for the opposite one. Letting go of Action, or losing the
/// block in front, finishes it; started in the air it lets go of any block and finishes.
class GrabBlockAction final : public BasePushBlockAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;

  engine::fsm::FsmString m_grabAnimClipName;
};

}  // namespace game
