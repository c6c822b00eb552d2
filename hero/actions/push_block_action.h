#pragma once

#include "engine/fsm/value.h"
#include "hero/actions/base_push_block_action.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Pushing the held block ahead: while Action and the facing direction stay held, hero and block get the
/// same velocity each physics step, the hero's movement speed along his facing (0 without "push"), and
/// the block's scrape plays while it can move. It ends when he lets go, leaves the ground, or the block
/// drops out of his height or out of reach; leaving stops the block and the hero's horizontal motion.
class PushBlockAction final : public BasePushBlockAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void DoFixedUpdate() override;
  void OnExit() override;

  engine::fsm::FsmString m_pushAnimClipName;
};

}  // namespace game
