/*
 * Gives the push-block states their common tools: finding and holding a block, reading the
 * direction held against the facing, and working out speeds. The held block lives in the movement
 * controller and is asked for anew on each use, so the states share it without keeping a pointer.
 * Lookups give none, and BlockSpeed 0, when that controller is missing.
 */
#include "hero/actions/base_push_block_action.h"

#include "core/base/kinematics/real_time_text.h"
#include "core/controllers/base_controller.h"
#include "engine/core/log/log.h"
#include "engine/core/time/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "hero/i_push_block.h"
#include "hero/quib_abilities.h"
#include "hero/quib_movement_controller.h"
#include "input/buttons/button_input.h"

namespace game {

bool BasePushBlockAction::quibCanMoveBlock() { return HasAbility(QuibAbilities::Push); }

bool BasePushBlockAction::Touching(IPushBlock* block) {
  const BaseController* blockController = block != nullptr ? block->controller() : nullptr;
  const engine::Collider* collider = blockController != nullptr ? blockController->collider() : nullptr;
  const BaseController* hero = controller();
  if (collider == nullptr || hero == nullptr) return false;
  const engine::Bounds b = collider->GetBounds();
  const engine::Bounds h = hero->bounds();
  return b.Max().y > h.Min().y && b.Min().y < h.Max().y;
}

IPushBlock* BasePushBlockAction::grabbedBlock() {
  const QuibMovementController* m = quibMovementController();
  return m != nullptr ? m->grabbedBlock() : nullptr;
}

void BasePushBlockAction::SetGrabbedBlock(IPushBlock* block) {
  if (QuibMovementController* m = quibMovementController()) m->SetGrabbedBlock(block);
}

IPushBlock* BasePushBlockAction::blockInFront() {
  const QuibMovementController* m = quibMovementController();
  return m != nullptr ? m->GetPushBlock() : nullptr;
}

bool BasePushBlockAction::pushing() { return playerInputTowardsFacing(); }

bool BasePushBlockAction::pulling() { return playerInputOppositeFacing(); }

void BasePushBlockAction::PlayClipOrWarn(const engine::fsm::FsmString& clip, const char* missing) {
  if (clip.Get().empty()) {
    engine::Log::Warning(RealTimeText() + missing);
    return;
  }
  PlayAnimation(clip);
}

// Changes the block alone; the movement controller's reference stays until SetGrabbedBlock
// replaces it. Does nothing when no block is held.
void BasePushBlockAction::ReleaseBlock() {
  IPushBlock* block = grabbedBlock();
  if (block == nullptr) return;
  block->SetVelocity({0.0f, 0.0f});
  block->SetQuibIsCurrentlyMoving(false);
  block->SetQuibIsGrabbingMe(false);
}

void BasePushBlockAction::OnMachineStopped() { ReleaseBlock(); }

// Built on the controller's own axes, so it follows a tilted hero; without a controller the
// world's axes serve. With a gravity of -10 and a 0.02 s step, the downward part is -0.2.
engine::Vec2 BasePushBlockAction::StepVelocity(float horizontal) {
  const BaseController* c = controller();
  const engine::Vec2 up = c != nullptr ? c->up() : engine::Vec2{0.0f, 1.0f};
  const engine::Vec2 right = c != nullptr ? c->right() : engine::Vec2{1.0f, 0.0f};
  // One step of gravity only: the hero is pressed to the ground, not accumulating a fall.
  return up * (engine::Physics::Gravity().y * engine::Time::fixedDeltaTime()) + right * horizontal;
}

float BasePushBlockAction::BlockSpeed() {
  const QuibMovementController* m = quibMovementController();
  return quibCanMoveBlock() && m != nullptr ? m->movementSpeed() : 0.0f;
}

}  // namespace game
