/*
 * Drags a held block after the hero as he backs away from it. Entry marks the block as grabbed and
 * registers an early physics callback. The frame update then watches the input, while the physics
 * step gives hero and block the same horizontal velocity. The callback corrects the block's
 * position rather than its speed, so it has to be removed again on exit and on machine stop.
 */
#include "hero/actions/pull_block_action.h"

#include "core/base/fixed_update_service.h"
#include "core/base/kinematics/real_time_text.h"
#include "core/controllers/base_controller.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/collider.h"
#include "hero/i_push_block.h"
#include "input/buttons/button_input.h"

namespace game {

void PullBlockAction::Fields(engine::FieldSink& f) { f.Add("m_pullAnimClipName", m_pullAnimClipName); }

void PullBlockAction::OnEnter() {
  IPushBlock* block = grabbedBlock();
  if (block == nullptr) {
    engine::Log::Warning(RealTimeText() + " Could not find a block that Quib is grabbing.");
    Finish();
    return;
  }
  PlayClipOrWarn(m_pullAnimClipName, " Quib does not have his pull animation clip name set properly.");
  block->SetQuibIsGrabbingMe(true);
  // A subscription still held is kept, so entering again does not register the callback a second
  // time.
  if (m_subscribedTo.Get() != nullptr) return;
  if (FixedUpdateService* service = fixedUpdateService()) {
    service->AddEarlyFixedUpdate(*this, &PullBlockAction::KeepAwayFromQuib);
    m_subscribedTo = engine::Ref<FixedUpdateService>(service);
  }
}

void PullBlockAction::DoUpdate() {
  IPushBlock* block = grabbedBlock();
  if (block == nullptr) {
    Finish();
    return;
  }
  block->SetQuibIsCurrentlyMoving(quibCanMoveBlock());
  if (!(ButtonInput::GetButton(ButtonCode::Action) && pulling())) {
    // The block is stopped before finishing, or it would keep the velocity of the last physics
    // step.
    block->SetVelocity({0.0f, 0.0f});
    Finish();
  }
}

void PullBlockAction::DoFixedUpdate() {
  const BaseController* c = controller();
  IPushBlock* block = grabbedBlock();
  // Losing the ground, the grabbed block or the block in front ends the drag before any velocity
  // is written.
  if (c == nullptr || block == nullptr || !c->hitBelow() || blockInFront() == nullptr) {
    Finish();
    return;
  }
  float s = BlockSpeed();
  const bool right = facingRight();
  // The side checked is the one behind him: left hits when he faces right, right hits when he
  // faces left.
  if ((right && !c->GetLeftHits().empty()) || (!right && !c->GetRightHits().empty())) s = 0.0f;   // backed into a wall
  // Pulling moves against the facing, so a speed of 3 becomes -3 when he faces right.
  const engine::Vec2 v = StepVelocity(right ? -s : s);
  SetVelocity(v);
  block->SetVelocity({v.x, block->velocity().y});
}

void PullBlockAction::KeepAwayFromQuib() {
  IPushBlock* block = grabbedBlock();
  const BaseController* hero = controller();
  BaseController* blockController = block != nullptr ? block->controller() : nullptr;
  const engine::Collider* collider = blockController != nullptr ? blockController->collider() : nullptr;
  if (hero == nullptr || collider == nullptr) return;
  const engine::Bounds h = hero->bounds();
  const float halfWidth = collider->GetBounds().extents.x;
  engine::Transform& t = blockController->Object().GetTransform();
  const engine::Vec3 p = t.Position();
  if (facingRight()) {
    // This is the closest the block's centre may be. With his front at 10 and a half width of 0.5
    // it is 10 + 0.0225 + 0.5 + 0.0225 = 10.545, and a block farther out is left alone.
    const float nearest = h.Max().x + SKIN + halfWidth + SKIN;
    if (p.x < nearest) t.SetPosition({nearest, p.y, 0.0f});
  } else {
    const float nearest = h.Min().x - SKIN - halfWidth - SKIN;
    if (p.x > nearest) t.SetPosition({nearest, p.y, 0.0f});
  }
}

void PullBlockAction::Unsubscribe() {
  // Removal names the same object and method that OnEnter registered. Resetting the reference
  // afterwards makes a second call do nothing.
  if (FixedUpdateService* service = m_subscribedTo.Get()) service->RemoveEarlyFixedUpdate(*this, &PullBlockAction::KeepAwayFromQuib);
  m_subscribedTo.Reset();
}

void PullBlockAction::OnExit() {
  RemoveHorizontalVelocity();
  ReleaseBlock();
  Unsubscribe();
}

void PullBlockAction::OnMachineStopped() {
  BasePushBlockAction::OnMachineStopped();
  Unsubscribe();
}

}  // namespace game
