/*
 * Holds the hero against a wall and controls how fast he slips down it. OnEnter records the wall's
 * side and starts the sound, the effect and the pause listener; DoUpdate sets the velocity and
 * reads presses; DoFixedUpdate ends the slide on landing, detaching or losing the wall. A Down
 * press only sets a flag, which a later fixed step carries out. Exit and machine stop both go
 * through LeaveWall.
 */
#include "hero/actions/wall_slide_action.h"

#include <algorithm>
#include <string>

#include "core/base/game_time.h"
#include "core/controllers/base_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/fsm/machine.h"
#include "engine/physics/physics.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "hero/quib_vfx.h"
#include "input/buttons/button_input.h"
#include "presentation/audio/ov_audio_source.h"

namespace game {

namespace {
bool Held(ButtonCode c) { return ButtonInput::GetButton(c); }
bool Down(ButtonCode c) { return ButtonInput::GetButtonDown(c); }
std::string Frame() { return std::to_string(engine::Time::frameCount()); }
}  // namespace

void WallSlideAction::Fields(engine::FieldSink& f) {
  f.Add("m_wallSlideAnimClipName", m_wallSlideAnimClipName);
  f.Add("m_stopSlidingInputLength", m_stopSlidingInputLength);
  f.Add("m_slideSfx", m_slideSfx);
}

OvAudioSource* WallSlideAction::SlideSound() {
  // An unset variable, a vanished object or an object without the component all give null, which
  // callers treat as silence.
  if (m_slideSfx.IsNone()) return nullptr;
  engine::SceneObject* object = m_slideSfx.Get().object.Get();
  return object != nullptr ? object->GetComponent<OvAudioSource>() : nullptr;
}

bool WallSlideAction::audioPlaying() {
  const OvAudioSource* sound = SlideSound();
  return sound != nullptr && sound->isPlaying();
}

void WallSlideAction::SetAudioPlaying(bool playing) {
  OvAudioSource* sound = SlideSound();
  // Does nothing if the sound is already in the wanted state, so SlideVelocity can call this on
  // every update without restarting the loop.
  if (sound == nullptr || sound->isPlaying() == playing) return;
  if (playing) sound->Play();
  else sound->Pause();
}

// Unpausing starts the sound even if the hero was gripping the wall in silence; the next
// SlideVelocity quiets it again.
void WallSlideAction::OnPause(const PauseEvent& e) { SetAudioPlaying(!e.paused()); }

void WallSlideAction::SetSlidingVariable(bool sliding) {
  if (engine::fsm::Variable* v = Machine().FindVariable("quibIsWallSliding")) v->Set(sliding);
}

bool WallSlideAction::AwayHeld() const {
  return m_facingRightAtEntry ? Held(ButtonCode::Left) : Held(ButtonCode::Right);
}

void WallSlideAction::OnEnter() {
  PlayAnimation(m_wallSlideAnimClipName);
  SetSlidingVariable(true);
  m_detachNextFixedUpdate = false;
  m_awayTime = 0.0f;
  // Stands for the wall's side during the whole slide. The hero may be turned round before the
  // exit, and LeaveWall still needs the old side to stop the effect.
  m_facingRightAtEntry = facingRight();
  SetAudioPlaying(true);
  RemoveVerticalVelocity();
  // Lets the Down checks ignore the frame in which the slide began.
  m_enterFrame = engine::Time::frameCount();
  const Quib* q = hero();
  if (!HasAbility("slowWallSlide") && q != nullptr) {
    if (QuibVfx* vfx = q->quibVfx()) vfx->WallSliding(true, m_facingRightAtEntry);
  }
  if (!m_listening) {
    EventBus::instance().AddListener<PauseEvent>(*this, &WallSlideAction::OnPause);
    m_listening = true;
  }
}

void WallSlideAction::DoUpdate() {
  // Runs even when input is blocked, so the hero keeps sliding while presses are ignored.
  SlideVelocity();
  if (allowInput()) CheckInput();
}

void WallSlideAction::SlideVelocity() {
  const float g = engine::Physics::Gravity().y;
  const float dt = engine::Time::deltaTime();   // engine time: the slide runs on through the devolution pause
  float v = velocity().y;
  // The fall builds up without a limit here: with gravity -10 and a frame of 0.02, the speed goes
  // from 0 to -0.2 and then -0.4. Any upward speed is cut to 0.
  if (!HasAbility("slowWallSlide")) {
    v = std::min(v + g * dt, 0.0f);
  } else if (allowInput() && (m_facingRightAtEntry ? Held(ButtonCode::Right) : Held(ButtonCode::Left))) {
    // Pressing toward the wall grips it: the hero hangs still and the slide falls silent.
    v = 0.0f;
    SetAudioPlaying(false);
  } else {
    // Half gravity, and a fall no faster than half of gravity's value: with -10, each 0.02 frame
    // adds -0.1 until -5 is reached. The inner min keeps the lower bound from exceeding 0 if
    // gravity points up, since clamp needs ordered bounds.
    v = std::clamp(v + 0.5f * g * dt, std::min(0.5f * g, 0.0f), 0.0f);
    SetAudioPlaying(true);
  }
  // The sideways speed points into the wall, to the right for a wall on the right.
  SetVelocity({m_facingRightAtEntry ? WALL_HOLD_SPEED : -WALL_HOLD_SPEED, v});
}

void WallSlideAction::CheckInput() {
  const bool away = AwayHeld();
  // Only an unbroken hold counts: with a length of 0.2, holding for 0.15 and letting go starts
  // again from 0.
  if (!away) m_awayTime = 0.0f;
  if (Down(ButtonCode::Action)) {
    if (UseInteractionTarget()) return;
    SendEvent(slamInput() ? _slamAttack : _airAttack);
    return;
  }
  // Without "wallJump" the press is not consumed, and the away and Down checks still run.
  if (Down(ButtonCode::Jump) && HasAbility("wallJump")) {
    SendEvent(_wallJumpEvent);
    return;
  }
  if (away) {
    m_awayTime += GameTime::deltaTime();
    if (m_awayTime >= m_stopSlidingInputLength.Get()) {
      SetFacingRight(!m_facingRightAtEntry);
      Finish();
    }
    // Down is therefore not read while the away direction is held.
    return;
  }
  if (engine::Time::frameCount() > m_enterFrame && Down(ButtonCode::Down)) {
    engine::Log::Info(Frame() + " Setting m_detachNextFixedUpdate to true.");
    m_detachNextFixedUpdate = true;
  }
}

void WallSlideAction::DoFixedUpdate() {
  BaseController* c = controller();
  // Landing comes first, so it also wins over a pending detach.
  if (c != nullptr && c->hitBelow()) {
    SendEvent(_landEvent);
    return;
  }
  if (m_detachNextFixedUpdate && engine::Time::frameCount() > m_enterFrame) {
    engine::Log::Info(Frame() + " m_detachNextFixedUpdate is True so detaching from wall.");
    SetSlidingVariable(false);
    // Moves him off the wall, to the left when the wall is on the right.
    if (c != nullptr) c->Move({m_facingRightAtEntry ? -DETACH_DISTANCE : DETACH_DISTANCE, 0.0f});
    // Drops the speed into the wall that SlideVelocity set, which would otherwise carry him back
    // toward it.
    SetVelocity({});
    m_detachNextFixedUpdate = false;
    if (QuibMovementController* m = quibMovementController()) m->detachFromWallSlide = true;
    Finish();
    return;
  }
  if (!CanWallSlide()) {
    SetSlidingVariable(false);
    Finish();
  }
}

void WallSlideAction::LeaveWall() {
  if (QuibMovementController* m = quibMovementController()) m->lastGameTimeWallSliding = GameTime::gameTime();
  if (const Quib* q = hero()) {
    if (engine::AudioSource* source = q->GetComponent<engine::AudioSource>()) source->Pause();
    // Sent without asking for "slowWallSlide" again, so an effect started at entry is stopped even
    // if the ability has changed during the slide.
    if (QuibVfx* vfx = q->quibVfx()) vfx->WallSliding(false, m_facingRightAtEntry);
  }
  SetSlidingVariable(false);
  // Makes a repeated call harmless to the bus, as the listener is removed once.
  if (m_listening) {
    EventBus::instance().RemoveListener<PauseEvent>(*this, &WallSlideAction::OnPause);
    m_listening = false;
  }
}

void WallSlideAction::OnExit() { LeaveWall(); }

// A machine stopped mid-slide runs no exit: without this the bus would keep calling a dead state and
// the loop would go on sounding.
void WallSlideAction::OnMachineStopped() { LeaveWall(); }

}  // namespace game
