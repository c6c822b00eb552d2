/*
 * Drives standing and walking. Both check for ground on entry, turn button presses into state
 * events in the frame update, and set gravity and walk speed in the physics step. Idle gives way
 * to the walk when a direction is held; the walk finishes when none is held or its horizontal
 * speed is zero. Either one sends the falling event when the ground is lost, except that idle
 * first looks for a moving platform underneath.
 */
#include "hero/actions/idle_action.h"

#include "core/base/game_time.h"
#include "core/contracts/i_universe.h"
#include "core/controllers/base_controller.h"
#include "core/controllers/character_controller_helper.h"
#include "core/controllers/base_box_controller.h"
#include "core/controllers/i_box.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "input/buttons/button_input.h"
#include "presentation/anim/anim.h"

namespace game {

namespace {
std::string Now() { return engine::FormatFloat(engine::Time::realTime()); }
bool Held(ButtonCode c) { return ButtonInput::GetButton(c); }
bool Down(ButtonCode c) { return ButtonInput::GetButtonDown(c); }
bool LeftOrRight() { return Held(ButtonCode::Left) || Held(ButtonCode::Right); }
}  // namespace

// --- idle ---

void IdleAction::Fields(engine::FieldSink& f) {
  f.Add("m_idleClipName", m_idleClipName);
  f.Add("m_queueIfPlayingClips", m_queueIfPlayingClips);
}

void IdleAction::OnEnter() {
  BaseController* c = controller();
  if (c == nullptr || !c->hitBelow()) {
    SendEvent(_fallingEvent);
    return;
  }
  c->GoToGround();
  UpdateFacing();
  PlayOrQueueIdleAnimation();
  SetVelocity({0.0f, velocity().y});
  if (QuibMovementController* m = quibMovementController()) m->detachFromWallSlide = false;
}

void IdleAction::PlayOrQueueIdleAnimation() {
  const std::string& clip = m_idleClipName.Get();
  Anim* anim = characterAnimation();
  if (clip.empty() || anim == nullptr || !anim->HasClip(clip)) {
    engine::Log::Warning(Now() + " " + Owner().Name() + " does not have idle animation clips set properly.");
    return;
  }
  // The idle clip is queued only behind one of the listed clips, so that clip can play out; over
  // anything else it starts at once.
  if (anim->isPlaying()) {
    for (const std::string& before : m_queueIfPlayingClips.Get()) {
      if (!before.empty() && anim->IsPlaying(before)) {
        anim->Queue(clip);
        return;
      }
    }
  }
  anim->Play(clip);
}

void IdleAction::DoUpdate() {
  UpdateFacing();
  CheckInput();
}

void IdleAction::CheckInput() {
  if (!allowInput()) return;
  QuibMovementController* m = quibMovementController();
  if (Down(ButtonCode::Action)) {
    if (UseInteractionTarget()) return;
    // The order decides which action wins when several fit. Here the combo comes before the slam,
    // while the walk tries the dash attack and the slam before the combo, so the two chains cannot
    // be merged as they stand.
    if (HasAbility("grabBlock") && m != nullptr && m->facingPushBlock()) SendEvent(_grabEvent);
    else if (HasAbility("comboAttack")) SendEvent(_comboAttack);
    else if (slamInput()) SendEvent(_slamAttack);
    else if (HasAbility("punch") || HasAbility("weapon")) SendEvent(_attack);
    // A press of Action uses up the frame even when no ability matched, so Jump and the direction
    // buttons are not read.
    return;
  }
  if (Down(ButtonCode::Jump)) {
    // Down with Jump sends no jump event where the hero can jump down.
    if (!(Held(ButtonCode::Down) && m != nullptr && m->canJumpDown())) SendEvent(_jumpEvent);
    return;
  }
  if (LeftOrRight()) SendEvent(_walkEvent);
}

void IdleAction::DoFixedUpdate() {
  QuibMovementController* m = quibMovementController();
  ApplyNormalGravity(m != nullptr ? m->gravityModifier() : 1.0f);
  UpdateFacing();
  // The vertical speed is read after gravity was applied, so this replaces x and keeps the new y.
  SetVelocity({m != nullptr ? m->GetWalkSpeed(false) : 0.0f, velocity().y});
  const BaseController* c = controller();
  if (c == nullptr || c->hitBelow()) return;
  IUniverse* universe = IUniverse::instance();
  IPixelRoom* room = universe != nullptr ? universe->activeRoom() : nullptr;
  if (room != nullptr) {
    const auto* box = dynamic_cast<const BaseBoxController*>(c);
    for (const engine::Ref<IMovingPlatform>& platform : room->movingPlatforms()) {
      const IMovingPlatform* p = platform.Get();
      // hitBelow can be false while the hero's box still rests on a platform; finding one here
      // keeps him idle instead of sending him into a fall.
      if (p != nullptr && ManualBoxHelper::IsABottomHit(box, &p->box())) {
        engine::Log::Warning(Now() + " Hit a moving platform even though BoxHelper says we aren't hitting!");
        return;
      }
    }
  }
  SendEvent(_fallingEvent);
}

// --- walk ---

void WalkAction::OnEnter() {
  UpdateFacing();
  const BaseController* c = controller();
  if (c == nullptr || !c->hitBelow()) {
    SendEvent(_fallingEvent);
    return;
  }
  if (QuibMovementController* m = quibMovementController()) m->detachFromWallSlide = false;
  PlayWalkOrRun();
}

void WalkAction::PlayWalkOrRun() {
  // Called every frame: a clip already playing is left to run, and a change between walking and
  // running swaps it.
  if (Anim* anim = characterAnimation()) anim->PlayIfNotPlaying(isRunning() ? "run" : "walk");
}

void WalkAction::DoUpdate() {
  UpdateFacing();
  ProcessInput();
  PlayWalkOrRun();
}

void WalkAction::ProcessInput() {
  if (!allowInput()) return;
  QuibMovementController* m = quibMovementController();
  if (Down(ButtonCode::Action)) {
    if (UseInteractionTarget()) return;
    if (HasAbility("grabBlock") && m != nullptr && m->facingPushBlock()) SendEvent(_grabEvent);
    else if (isRunning() && HasAbility("dashAttack")) SendEvent(_dashAttack);
    else if (slamInput()) SendEvent(_slamAttack);
    else if (HasAbility("comboAttack")) SendEvent(_comboAttack);
    else if (HasAbility("punch") || HasAbility("weapon")) SendEvent(_attack);
    return;
  }
  if (Down(ButtonCode::Jump)) {
    if (!(Held(ButtonCode::Down) && m != nullptr && m->canJumpDown())) SendEvent(_jumpEvent);
    return;
  }
  // A held direction keeps the walk going. With none held, the ground decides between finishing
  // and falling.
  if (LeftOrRight()) return;
  const BaseController* c = controller();
  if (c != nullptr && c->hitBelow()) Finish();
  else SendEvent(_fallingEvent);
}

void WalkAction::DoFixedUpdate() {
  UpdateFacing();
  QuibMovementController* m = quibMovementController();
  const BaseController* c = controller();
  if (c == nullptr || !c->hitBelow()) {
    ApplyNormalGravity(1.0f);
    SendEvent(_fallingEvent);
    return;
  }
  const float g = m != nullptr ? m->gravityModifier() : 1.0f;
  // On the ground the vertical speed is replaced by a tiny downward one, so gravity does not build
  // up over the steps. A negative modifier goes through the gravity step instead.
  if (g >= 0.0f) SetVelocity({m != nullptr ? m->GetWalkSpeed(false) : 0.0f, -0.000001f});
  else ApplyNormalGravity(g);
  // Zero speed ends the walk even with a direction held. Without a movement controller the speed
  // set above is 0, so that ends it too.
  if (velocity().x == 0.0f) Finish();
}

}  // namespace game
