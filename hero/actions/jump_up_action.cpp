/*
 * Runs the hero's time in the air as two state machine actions, the rise and the fall. The rise
 * picks a target height on entry, and its physics steps turn the distance still left into upward
 * speed, so changing targetY is what reshapes a jump. Frame updates read the buttons and send
 * events, while physics steps set the velocity and look for ceilings, ledges, walls and ground.
 * Both actions take their horizontal speed from the movement controller, which also carries
 * one-shot requests, such as a queued bounce height, that the rise clears as it uses them.
 */
#include "hero/actions/jump_up_action.h"

#include <algorithm>
#include <cmath>

#include "core/base/game_time.h"
#include "core/base/kinematics/kinematics.h"
#include "core/controllers/base_controller.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "hero/status_effect_controller.h"
#include "input/buttons/button_input.h"
#include "presentation/anim/anim.h"
#include "presentation/audio/audio_manager.h"

namespace game {

namespace {
std::string Now() { return engine::FormatFloat(engine::Time::realTime()); }
bool Held(ButtonCode c) { return ButtonInput::GetButton(c); }
bool Down(ButtonCode c) { return ButtonInput::GetButtonDown(c); }
}  // namespace

// --- jump up ---

void JumpUpAction::Fields(engine::FieldSink& f) {
  f.Add("m_minStandingJumpHeight", m_minStandingJumpHeight);
  f.Add("m_minMovingJumpHeight", m_minMovingJumpHeight);
  f.Add("m_minNoInputJumpHeight", m_minNoInputJumpHeight);
  f.Add("m_quib1JumpSfx", m_quib1JumpSfx);
  f.Add("m_quib2JumpSfx", m_quib2JumpSfx);
  f.Add("m_quib3JumpSfx", m_quib3JumpSfx);
}

float JumpUpAction::ControllerY() {
  const BaseController* c = controller();
  return c != nullptr ? c->position().y : position().y;
}

float JumpUpAction::distanceLeft() { return targetY - position().y; }

// The order matters: CalcDeltaY has to set targetY before SetJumpVelocity reads it, or the launch
// would aim at the previous jump's height. startY and m_lastY start equal, so the first physics
// step compares against the take-off height.
void JumpUpAction::OnEnter() {
  m_notRisingSteps = 0;
  UpdateFacing();
  startY = ControllerY();
  m_lastY = startY;
  CalcDeltaY();
  releasedJump = false;
  SetJumpVelocity();
  PlayAnimation(std::string_view("jumpUpLoop"));
  if (QuibMovementController* m = quibMovementController()) m->isJumpingUp = true;
  PlaySfx();
}

// A queued bounce replaces the standing or moving height and is used up here, but is still scaled
// by the jump modifier and gravity. A standing height of 3 with a jump modifier of 1 and a gravity
// modifier of 0.5 gives 3 / 0.5 = 6 units above the hero.
void JumpUpAction::CalcDeltaY() {
  QuibMovementController* m = quibMovementController();
  float h = m_minStandingJumpHeight.Get();
  if (m != nullptr && m->customJumpHeightQueued) {
    h = m->customNextJumpHeight;
    m->customJumpHeightQueued = false;
  } else if (m != nullptr && std::fabs(m->GetWalkSpeed(false)) >= 0.1f) {
    h = m_minMovingJumpHeight.Get();
  }
  const Quib* q = hero();
  const StatusEffectController* effects = q != nullptr ? q->statusEffectController() : nullptr;
  h *= effects != nullptr ? effects->jumpModifier() : 1.0f;
  const float g = m != nullptr ? m->gravityModifier() : 1.0f;
  // Zero gravity leaves the height undivided, which avoids a division by zero.
  if (g != 0.0f) h /= g;
  targetY = position().y + h;
}

// Works from the distance still left, not the full height, so each call corrects the speed for
// where the hero is now and for any change to targetY.
void JumpUpAction::SetJumpVelocity() {
  QuibMovementController* m = quibMovementController();
  const float walk = m != nullptr ? m->GetWalkSpeed(false) : 0.0f;
  const float g = m != nullptr ? m->gravityModifier() : 1.0f;
  SetVelocity({walk, Kinematics::GetInitialVerticalVelocity(targetY - position().y, g)});
}

void JumpUpAction::PlaySfx() {
  QuibMovementController* m = quibMovementController();
  if (m != nullptr && m->disableNextJumpSfx) {
    m->disableNextJumpSfx = false;
    return;
  }
  const Quib* q = hero();
  // Levels 1 to 3 map to slots 0 to 2. The clamp keeps other levels inside the arrays: level 0
  // uses slot 0 and level 5 uses slot 2.
  const int index = std::clamp((q != nullptr ? q->level() : 1) - 1, 0, 2);
  if (!m_sfxLoaded[index]) {
    const engine::fsm::FsmObject* fields[] = {&m_quib1JumpSfx, &m_quib2JumpSfx, &m_quib3JumpSfx};
    const std::string& path = fields[index]->Get().asset;
    if (!path.empty()) m_loadedSfx[index] = engine::AudioClip::Load(path);
    // Set even when the path is empty, so the load is tried once per slot and not again at each
    // jump.
    m_sfxLoaded[index] = true;
  }
  if (const engine::AudioClip& clip = m_loadedSfx[index]) AudioManager::PlayOneShot(clip);
}

void JumpUpAction::DoUpdate() {
  UpdateFacing();
  CheckInput();
}

void JumpUpAction::CheckInput() {
  if (!allowInput()) return;
  QuibMovementController* m = quibMovementController();
  // An Action press uses up the frame even when nothing answers it. An interaction target comes
  // before a slam, and a slam before the air attack.
  if (Down(ButtonCode::Action)) {
    if (UseInteractionTarget()) return;
    if (slamInput()) SendEvent(_slamAttack);
    else if (HasAbility("punch") || HasAbility("weapon")) SendEvent(_airAttack);
    return;
  }
  if (Down(ButtonCode::Jump) && CanWallJump()) {
    SendEvent(_wallJumpEvent);
    return;
  }
  const float g = m != nullptr ? m->gravityModifier() : 1.0f;
  if (std::fabs(g) < 0.01f) {
    engine::Log::Info(Now() + " Finishing jump because our gravity modifier is super high.");
    Finish();
    return;
  }
  // releasedJump lets the cut below happen once per jump. overrideJumpPress keeps the rise going
  // as if Jump were held, until OnExit clears it.
  if (releasedJump || (Held(ButtonCode::Jump) && allowInput()) || (m != nullptr && m->overrideJumpPress)) return;
  releasedJump = true;
  const float rose = ControllerY() - startY;
  const float left = targetY - position().y;
  // A jump with no height to share out (a zero height or jump modifier) just ends: 0/0 is no target.
  if (rose + left > 0.0f) targetY = position().y + (1.0f - rose / (rose + left)) * m_minNoInputJumpHeight.Get();
  Finish();
}

void JumpUpAction::DoFixedUpdate() {
  // The physics step runs before the frame hook: without gravity the speed is 0 here, so the check
  // that ends such a jump must come first for its reason to be told.
  if (const QuibMovementController* m = quibMovementController();
      m != nullptr && allowInput() && std::fabs(m->gravityModifier()) < 0.01f) {
    engine::Log::Info(Now() + " Finishing jump because our gravity modifier is super high.");
    Finish();
    return;
  }
  UpdateFacing();
  SetJumpVelocity();
  const float y = ControllerY();
  // One step without rising is tolerated, since the hero may still be at startY when the first
  // step looks. A second in a row ends the jump, and any rise in between resets the count.
  if (y > m_lastY) m_notRisingSteps = 0;
  else ++m_notRisingSteps;
  m_lastY = y;
  const BaseController* c = controller();
  if ((c != nullptr && c->hitAbove()) || m_notRisingSteps > 1) {
    RemoveVerticalVelocity();
    Finish();
    return;
  }
  // The speed comes from the distance left, so it nears zero as the hero reaches targetY. The apex
  // clip is for full jumps; one cut short by an early release skips it.
  if (velocity().y < 0.01f) {
    if (!releasedJump) PlayAnimation(std::string_view("jumpApex"));
    Finish();
  }
}

// After an early release, this is where the lowered targetY becomes the hero's speed, as
// CheckInput changes the target without touching the velocity. Both flags are cleared so they
// don't carry over into the next jump.
void JumpUpAction::OnExit() {
  SetJumpVelocity();
  UpdateFacing();
  if (QuibMovementController* m = quibMovementController()) {
    m->overrideJumpPress = false;
    m->isJumpingUp = false;
  }
}

// --- fall ---

void FallAction::Fields(engine::FieldSink& f) {
  f.Add("m_fallLoopAnimClipName", m_fallLoopAnimClipName);
  f.Add("m_queueAnimationIfPlaying", m_queueAnimationIfPlaying);
  f.Add("m_floatFallSpeed", m_floatFallSpeed);
}

void FallAction::OnEnter() {
  m_floatSpeed = m_floatFallSpeed.IsNone() ? -5.0f : m_floatFallSpeed.Get();
  if (m_floatSpeed > 0.0f)
    engine::Log::Info(Now() + " Quib is set to float UP. Expecting negative speed. Are you sure he should float UP?");
  UpdateFacing();
  PlayOrQueueFallLoop();
}

// The first listed clip found playing gets the fall loop queued behind it. If none is playing, the
// loop starts at once, unless it is already running.
void FallAction::PlayOrQueueFallLoop() {
  const std::string& clip = m_fallLoopAnimClipName.Get();
  Anim* anim = characterAnimation();
  if (clip.empty() || anim == nullptr) return;
  for (const std::string& before : m_queueAnimationIfPlaying.Get()) {
    if (!before.empty() && anim->IsPlaying(before)) {
      anim->Queue(clip);
      return;
    }
  }
  anim->PlayIfNotPlaying(clip);
}

void FallAction::DoUpdate() {
  UpdateFacing();
  CheckInput();
}

void FallAction::CheckInput() {
  if (!allowInput()) return;
  if (Down(ButtonCode::Action)) {
    if (UseInteractionTarget()) return;
    if (slamInput()) SendEvent(_slamAttack);
    else if (HasAbility("punch") || HasAbility("weapon")) SendEvent(_airAttack);
    return;
  }
  if (CanWallJump()) {
    SendEvent(_wallJumpEvent);
    return;
  }
  const QuibMovementController* m = quibMovementController();
  // Forgives a slightly late press: with ground last touched at 12.00, Jump at 12.08 still jumps,
  // while at 12.15 it does nothing.
  if (Down(ButtonCode::Jump) && m != nullptr && GameTime::gameTime() - m->lastGameTimeTouchingGround <= COYOTE_TIME)
    SendEvent(_jumpEvent);
}

void FallAction::DoFixedUpdate() {
  QuibMovementController* m = quibMovementController();
  UpdateFacing();
  HandleMovingIntoSlopedCeiling();
  ApplyQuibGravity(m != nullptr ? m->gravityModifier() : 1.0f);
  // Read after ApplyQuibGravity, so the vertical speed includes this step's gravity before the
  // float limit is applied.
  engine::Vec2 v{m != nullptr ? m->GetWalkSpeed(false) : 0.0f, velocity().y};
  const Quib* q = hero();
  // Limits downward speed only: with a float speed of -5, a fall of -8 becomes -5, while -3 is
  // left alone.
  if (q != nullptr && q->level() == 1 && allowInput() && Held(ButtonCode::Jump) && v.y < m_floatSpeed) v.y = m_floatSpeed;
  SetVelocity(v);

  // A ledge wins over a wall slide, and a slide over landing. Each returns, so one step leads to a
  // single outcome.
  if (CanLedgeGrab() != nullptr) {
    SendEvent(_ledgeGrabEvent);
    return;
  }
  if (CanWallSlide()) {
    SendEvent(_wallSlideEvent);
    return;
  }
  BaseController* c = controller();
  if (c == nullptr || m == nullptr) return;
  // The speed test keeps a hero who is still moving up from landing on ground he has only just
  // left. Putting the wall jump's end a second in the past stops it from lasting beyond the
  // landing.
  if (v.y <= 0.0f && c->hitBelow()) {
    m->wallJumpEndGameTime = GameTime::gameTime() - 1.0f;
    c->GoToGround();
    PlayAnimation(std::string_view("land"));
    Finish();
    return;
  }
  // Pushing into a wall uses up a wall jump faster. For a positive end time, each step moves the
  // end one step earlier while the clock moves one step on, so at normal game speed 0.2 s left
  // with steps of 0.02 s lasts about 5 steps, not 10.
  if (m->wallJumping() && ((v.x < 0 && c->hitLeft()) || (v.x > 0 && c->hitRight()))) {
    const float step = engine::Time::fixedDeltaTime();
    m->wallJumpEndGameTime += m->wallJumpEndGameTime > 0.0f ? -step : step;
  }
}

}  // namespace game
