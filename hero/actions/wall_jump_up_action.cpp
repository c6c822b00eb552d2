/*
 * Launches the hero off a wall, then watches for whatever ends the rise. DoUpdate handles Action
 * presses and the steering delay, while DoFixedUpdate applies gravity and picks the next state.
 * The done flag makes the air attack and OnExit share one handover of the push, so it is written
 * once per jump.
 */
#include "hero/actions/wall_jump_up_action.h"

#include <algorithm>

#include "core/base/game_time.h"
#include "core/base/kinematics/kinematics.h"
#include "core/controllers/base_controller.h"
#include "engine/core/reflect/field_sink.h"
#include "hero/quib_movement_controller.h"
#include "input/buttons/button_input.h"

namespace game {

namespace {
bool Held(ButtonCode c) { return ButtonInput::GetButton(c); }
bool Down(ButtonCode c) { return ButtonInput::GetButtonDown(c); }
}  // namespace

void WallJumpUpAction::Fields(engine::FieldSink& f) {
  f.Add("m_initialHorizontalVelocity", m_initialHorizontalVelocity);
  f.Add("m_verticalRiseDistance", m_verticalRiseDistance);
}

void WallJumpUpAction::OnEnter() {
  done = false;
  SetFacingRight(!RightWallIsClosest());
  // The press that started this jump may still be held; it has to be released before CanWallJump()
  // counts, or one press would chain jumps.
  jumpReleased = !Held(ButtonCode::Jump);
  const float height = HasAbility("wallJump") ? m_verticalRiseDistance.Get() : HOP_HEIGHT;
  const float push = m_initialHorizontalVelocity.Get();
  SetVelocity({facingRight() ? push : -push, Kinematics::GetInitialVerticalVelocity(height, 1.0f)});
  PlayAnimation(std::string_view("jumpUpLoop"));
  delay = m_wallJumpDelay;
}

void WallJumpUpAction::DoUpdate() {
  if (!Held(ButtonCode::Jump)) jumpReleased = true;
  if (!allowInput()) return;
  // Runs only while input is allowed, so blocked input also holds up the steering delay.
  delay -= GameTime::deltaTime();
  if (Down(ButtonCode::Action)) {
    if (UseInteractionTarget()) return;
    if (slamInput()) {
      SendEvent(_slamAttack);
      return;
    }
    // Done before the event, so the controller already has the push when the machine changes
    // state.
    if (!done) SetModifiersForExit();
    SendEvent(_airAttack);
  }
}

void WallJumpUpAction::SetModifiersForExit() {
  if (QuibMovementController* m = quibMovementController()) {
    m->wallJumpInitialHorizontalVelocityModifier = velocity().x;
    m->wallJumpStartGameTime = GameTime::gameTime();
    // A jump handed over at game time 10 keeps its push until 10.7.
    m->wallJumpEndGameTime = GameTime::gameTime() + _wallJumpEffectTime;
  }
  done = true;
}

void WallJumpUpAction::DoFixedUpdate() {
  ApplyWorldGravity();
  // The order is a priority: a ledge wins over a new wall jump, and that over a slide.
  if (CanLedgeGrab() != nullptr) {
    SendEvent(_ledgeGrabEvent);
    return;
  }
  if (jumpReleased && CanWallJump()) {
    SendEvent(_wallJumpEvent);
    return;
  }
  if (CanWallSlide()) {
    SendEvent(_wallSlideEvent);
    return;
  }
  const engine::Vec2 v = velocity();
  const BaseController* c = controller();
  const bool hitAbove = c != nullptr && c->hitAbove();
  const bool intoWall = c != nullptr && ((v.x > 0.0f && c->hitRight()) || (v.x < 0.0f && c->hitLeft()));
  if (v.y <= 0.0f || hitAbove || intoWall) {
    // Cuts off any remaining rise but keeps a fall: under a ceiling 2 becomes 0, while -1 stays
    // -1.
    SetVelocity({v.x, std::min(v.y, 0.0f)});
    Finish();
    return;
  }
  if (delay <= 0.0f && allowInput() &&
      ((v.x > 0.0f && Held(ButtonCode::Left)) || (v.x < 0.0f && Held(ButtonCode::Right))))
    Finish();
}

void WallJumpUpAction::OnExit() {
  if (!done) SetModifiersForExit();
}

}  // namespace game
