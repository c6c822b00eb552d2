/*
 * Moves the hero and the block he holds forward together. The frame update decides from the held
 * buttons whether the push goes on, and the physics step gives both bodies one shared velocity.
 * Exit clears his horizontal motion and releases the block.
 */
#include "hero/actions/push_block_action.h"

#include "core/base/kinematics/real_time_text.h"
#include "core/controllers/base_controller.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "hero/i_push_block.h"
#include "input/buttons/button_input.h"

namespace game {

void PushBlockAction::Fields(engine::FieldSink& f) { f.Add("m_pushAnimClipName", m_pushAnimClipName); }

void PushBlockAction::OnEnter() {
  IPushBlock* block = grabbedBlock();
  if (block == nullptr) {
    engine::Log::Warning(RealTimeText() + " Could not find a PushBlock that Quib is grabbing.");
    Finish();
    return;
  }
  PlayClipOrWarn(m_pushAnimClipName, " Quib does not have his push animation clip name set properly.");
  block->SetQuibIsGrabbingMe(true);
}

void PushBlockAction::DoUpdate() {
  IPushBlock* block = grabbedBlock();
  if (block == nullptr) {
    Finish();
    return;
  }
  block->SetQuibIsCurrentlyMoving(quibCanMoveBlock());
  if (!(ButtonInput::GetButton(ButtonCode::Action) && pushing())) {
    // Without this the block would keep the last velocity the physics step gave it.
    block->SetVelocity({0.0f, 0.0f});
    Finish();
  }
}

void PushBlockAction::DoFixedUpdate() {
  const BaseController* c = controller();
  IPushBlock* block = grabbedBlock();
  // Unlike the pull, the push also requires contact with the block, and it is tested before the
  // block is used below.
  if (c == nullptr || !c->hitBelow() || !Touching(block) || blockInFront() == nullptr) {
    Finish();
    return;
  }
  const float s = BlockSpeed();
  const engine::Vec2 v = StepVelocity(facingRight() ? s : -s);
  SetVelocity(v);
  // The block takes the vertical part too, where the pull leaves the block its own.
  block->SetVelocity(v);
}

void PushBlockAction::OnExit() {
  RemoveHorizontalVelocity();
  ReleaseBlock();
}

}  // namespace game
