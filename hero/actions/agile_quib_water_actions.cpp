/*
 * Drives the hero's level 2 form in water: floating, swimming, punching and being knocked back. A
 * state registers for level changes on entry and drops the registration on exit or when the
 * machine stops. In between, the first three run the same frame: test the level, bend vx towards a
 * target, apply the water's pull, then read the buttons. They pass the hero's velocity from step
 * to step, so a stroke adds to a speed that has already been pulled and capped. The knock-back
 * keeps its own timer and takes its gravity in the physics step.
 */
#include "hero/actions/agile_quib_water_actions.h"

#include <algorithm>
#include <cmath>

#include "core/base/game_time.h"
#include "core/controllers/base_controller.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/time/time.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/variable.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/utils/interpolate.h"
#include "hero/actions/get_hit_action.h"
#include "hero/i_room_water.h"
#include "hero/quib.h"
#include "hero/quib_animation_controller.h"
#include "hero/quib_movement_controller.h"
#include "input/buttons/button_input.h"
#include "presentation/anim/anim.h"
#include "presentation/audio/audio_manager.h"

namespace game {

namespace {
constexpr const char* LEVEL_EVENT = "level";
constexpr const char* WATER_EXIT = "waterExit";
/// A stroke clip played up to this share of its length is not restarted by the next stroke.
constexpr float STROKE_RESTART_SHARE = 0.33f;
// Lowest vy while Down is not held. Letting go of Down at -6 brings vy back to -3.5 in the next
// ApplyWaterGravity, without easing.
constexpr float SINK_CAP = -3.5f;
constexpr float DIVE_SINK_CAP = -6.0f;
// Gravity modifier of the knock-back, about a sixth of the value 1 that leaves gravity unchanged.
constexpr float GET_HIT_GRAVITY = 0.16667f;

bool Held(ButtonCode c) { return ButtonInput::GetButton(c); }
bool Down(ButtonCode c) { return ButtonInput::GetButtonDown(c); }

// Without a hero the level reads 0, which LevelCheck lets pass and the knock-back treats as below
// 3.
int HeroLevel() {
  const Quib* q = Quib::instance();
  return q != nullptr ? q->level() : 0;
}
}  // namespace

// The flag is set even when the path is empty or no clip came back, so the load is tried once and
// later calls stay silent.
void WaterSfx::Play() {
  if (!loaded) {
    const std::string& asset = path.Get().asset;
    if (!asset.empty()) clip = engine::AudioClip::Load(asset);
    loaded = true;
  }
  if (clip) AudioManager::PlayOneShot(clip);
}

// --- base ---

void AgileQuibWaterBaseAction::OnEnter() {
  // A second entry without an exit in between must not register the handler twice, or one level
  // change would send its event twice.
  if (m_listening) return;
  EventBus::instance().AddListener<QuibLevelChangeEvent>(*this, &AgileQuibWaterBaseAction::HandleQuibLevelChange);
  m_listening = true;
}

// Exit and machine stop both end here; the flag makes a second call do nothing.
void AgileQuibWaterBaseAction::StopListening() {
  if (!m_listening) return;
  EventBus::instance().RemoveListener<QuibLevelChangeEvent>(*this, &AgileQuibWaterBaseAction::HandleQuibLevelChange);
  m_listening = false;
}

void AgileQuibWaterBaseAction::OnExit() { StopListening(); }
void AgileQuibWaterBaseAction::OnMachineStopped() { StopListening(); }

// Level 2 sends nothing, since these states belong to it.
void AgileQuibWaterBaseAction::HandleQuibLevelChange(const QuibLevelChangeEvent& e) {
  if (e.newLevel() == 3) SendEvent(WATER_EXIT);
  else if (e.newLevel() == 1) SendEvent(LEVEL_EVENT);
}

// Polled at the start of a frame, beside the event handler. On false the caller must return at
// once, because the event to leave has already been sent.
bool AgileQuibWaterBaseAction::LevelCheck() {
  const int level = HeroLevel();
  if (level == 3) {
    SendEvent(WATER_EXIT);
    return false;
  }
  if (level == 1) {
    SendEvent(LEVEL_EVENT);
    return false;
  }
  return true;
}

void AgileQuibWaterBaseAction::MoveTowardsVelocity(engine::Vec2 desired) {
  engine::Vec2 v = velocity();
  const float most = _accelerationConstant * GameTime::deltaTime();
  v.x = v.x + std::clamp(desired.x - v.x, -most, most);
  SetVelocity(v);
}

engine::Vec2 AgileQuibWaterBaseAction::targetVelocity() {
  // Left and Right held together cancel out to 0.
  float x = (Held(ButtonCode::Right) ? 1.0f : 0.0f) + (Held(ButtonCode::Left) ? -1.0f : 0.0f);
  // The Run button alone doubles the swim: swimming needs no ability.
  if (Held(ButtonCode::Run)) x *= 2.0f;
  QuibMovementController* m = quibMovementController();
  // With Run the factor is 2 * 0.66 = 1.32 of the movement speed, without it 0.66. Without a
  // movement controller the target is 0, so he brakes.
  return {x * (m != nullptr ? m->movementSpeed() : 0.0f) * _speedModifier, 0.0f};
}

// For a box 2 high with its top at y = 5, the ray covers y 5 down to 3. Triggers have to be
// included, as the water is one. Without a controller he counts as not at the surface.
bool AgileQuibWaterBaseAction::atWaterLine() {
  const BaseController* c = controller();
  if (c == nullptr) return false;
  const engine::Bounds b = c->bounds();
  const engine::Vec3 top{b.center.x, b.Max().y, b.center.z};
  engine::RaycastHit hit;
  return engine::Physics::Raycast(top, {0.0f, -1.0f, 0.0f}, hit, b.Size().y, WATER_MASK,
                                  engine::TriggerMode::Include);
}

bool AgileQuibWaterBaseAction::canJump() { return Down(ButtonCode::Jump) && atWaterLine(); }

// Tests canJump itself, so a caller that has not asked cannot throw him out of deep water.
void AgileQuibWaterBaseAction::Jump() {
  if (!canJump()) return;
  if (QuibMovementController* m = quibMovementController()) m->Bounce(JUMP_OUT_HEIGHT, false);
}

// Runs once a frame after the sideways steering. Down doubles the pull and lowers the sinking cap
// from -3.5 to -6. With a gravity of -10 and a 0.02 s frame, vy changes by -0.05, or by -0.1 while
// diving.
void AgileQuibWaterBaseAction::ApplyWaterGravity() {
  const BaseController* c = controller();
  engine::Vec2 v = velocity();
  const bool diving = Held(ButtonCode::Down);
  // Needs both a falling speed and ground below: a stroke off the bottom has vy above 0 and must
  // not be wiped out.
  if (v.y < 0.0f && c != nullptr && c->hitBelow()) {
    v.y = 0.0f;
  } else {
    // Engine frame time: the water's pull keeps its pace whatever the game clock does.
    const float dt = engine::Time::deltaTime() * (diving ? 0.5f : 0.25f);
    const engine::Vec2 g = gravity();
    v.x += dt * g.x;
    // Under a ceiling the upward speed is dropped before the pull is added, so he starts to sink
    // at once and does not hang there until the stroke is used up.
    v.y = (v.y > 0.0f && c != nullptr && c->hitAbove() ? 0.0f : v.y) + dt * g.y;
  }
  v.y = std::clamp(v.y, diving ? DIVE_SINK_CAP : SINK_CAP, _jumpAcceleration);
  SetVelocity(v);
}

// The sound and the push come with every call; only the clip may be left running. At
// normalizedTime 0.2 the old clip plays on, at 0.5 it starts again and m_nextClipChange moves with
// it.
void AgileQuibWaterBaseAction::Stroke(const engine::fsm::FsmString& strokeClip, WaterSfx& sfx) {
  sfx.Play();
  Anim* anim = characterAnimation();
  const bool early = m_strokePlaying && anim != nullptr && anim->normalizedTime() <= STROKE_RESTART_SHARE;
  if (!early) {
    const float length = PlayAnimation(strokeClip);
    m_strokePlaying = true;
    m_nextClipChange = GameTime::gameTime() + length;
  }
  // Added on top of the present speed: sinking at -3.5 becomes +4.5. From +2 it gives 10, which
  // the next ApplyWaterGravity cuts to 8.
  SetVelocity(velocity() + engine::Vec2{0.0f, _jumpAcceleration});
}

// --- idle ---

void AgileQuibWaterIdle::Fields(engine::FieldSink& f) {
  f.Add("m_swimIdleClipName", m_swimIdleClipName);
  f.Add("m_swimFastClipName", m_swimFastClipName);
  f.Add("m_swimWadeSfx", m_swimWadeSfx.path);
}

void AgileQuibWaterIdle::OnEnter() {
  AgileQuibWaterBaseAction::OnEnter();
  PlayAnimation(m_swimIdleClipName);
}

void AgileQuibWaterIdle::DoUpdate() {
  if (!LevelCheck()) return;
  // A stroke made while floating plays the fast clip once; when its time is up the idle clip
  // returns.
  if (m_strokePlaying && GameTime::gameTime() >= m_nextClipChange) {
    m_strokePlaying = false;
    PlayAnimation(m_swimIdleClipName);
  }
  // A zero target brakes the drift left over from swimming.
  MoveTowardsVelocity({});
  ApplyWaterGravity();
  // One press gives one result, in this order: Action before Jump, and the leap at the surface
  // before a stroke. With the last two swapped, Jump would never leap out.
  if (Down(ButtonCode::Action)) {
    if (!UseInteractionTarget()) SendEvent(_attack);
  } else if (canJump()) {
    Jump();
  } else if (Down(ButtonCode::Jump)) {
    Stroke(m_swimFastClipName, m_swimWadeSfx);
  } else if (playerIsPressingAnyDirection()) {
    Finish();
  }
}

void AgileQuibWaterIdle::OnExit() {
  m_strokePlaying = false;
  AgileQuibWaterBaseAction::OnExit();
}

// --- swim ---

void AgileQuibWaterSwim::Fields(engine::FieldSink& f) {
  f.Add("m_swimFastClipName", m_swimFastClipName);
  f.Add("m_swimSlowClipName", m_swimSlowClipName);
  f.Add("m_swimWadeSfx", m_swimWadeSfx.path);
}

void AgileQuibWaterSwim::OnEnter() {
  AgileQuibWaterBaseAction::OnEnter();
  // Entering counts as a stroke for the clip, without its sound or push, so a Jump pressed right
  // after does not restart it.
  const float length = PlayAnimation(m_swimFastClipName);
  m_nextClipChange = GameTime::gameTime() + length;
  m_strokePlaying = true;
}

void AgileQuibWaterSwim::DoUpdate() {
  if (!LevelCheck()) return;
  Anim* anim = characterAnimation();
  if (anim != nullptr) anim->SetSpeed(Held(ButtonCode::Run) ? 2.0f : 1.0f);
  UpdateFacing();
  MoveTowardsVelocity(targetVelocity());
  ApplyWaterGravity();
  // Once the fast clip's time is up the slow clip takes over, and it is started again each time
  // its own length has passed.
  if (GameTime::gameTime() >= m_nextClipChange) {
    const float length = PlayAnimation(m_swimSlowClipName);
    m_nextClipChange = GameTime::gameTime() + length;
    m_strokePlaying = false;
  }
  if (Down(ButtonCode::Action)) {
    if (!UseInteractionTarget()) SendEvent(_attack);
  } else if (canJump()) {
    Jump();
  } else if (Down(ButtonCode::Jump)) {
    Stroke(m_swimFastClipName, m_swimWadeSfx);
  } else if (!playerIsPressingAnyDirection()) {
    Finish();
  }
}

void AgileQuibWaterSwim::OnExit() {
  m_strokePlaying = false;
  // The speed belongs to the character's Anim, not to this state; left at 2 it would carry over
  // into the next clip.
  if (Anim* anim = characterAnimation()) anim->SetSpeed(1.0f);
  AgileQuibWaterBaseAction::OnExit();
}

// --- punch ---

void AgileQuibWaterPunch::Fields(engine::FieldSink& f) {
  f.Add("m_swimPunchClipName", m_swimPunchClipName);
  f.Add("m_cancelTime", m_cancelTime);
  f.Add("m_punchSfx", m_punchSfx.path);
}

void AgileQuibWaterPunch::OnEnter() {
  AgileQuibWaterBaseAction::OnEnter();
  const float now = GameTime::gameTime();
  // Both times are absolute game times. Entered at 10.0 with a cancel time of 0.2 and a clip of
  // 0.5, the punch can be cut short after 10.2 and ends at 10.5.
  endTime = now + PlayAnimation(m_swimPunchClipName);
  m_punchSfx.Play();
  cancelTime = now + m_cancelTime.Get();
  hits.Begin(*this, animations(), false);
}

void AgileQuibWaterPunch::DoUpdate() {
  if (!LevelCheck()) return;
  MoveTowardsVelocity(targetVelocity());
  ApplyWaterGravity();
  const float now = GameTime::gameTime();
  // Presses before the cancel time are not stored; Action and Jump need a new press after it,
  // while a direction only has to be held.
  if (now > cancelTime) {
    if (Down(ButtonCode::Action)) SendEvent(_attack);
    else if (canJump()) Jump();
    else if (playerIsPressingAnyDirection()) Finish();
  }
  // The direction branch may already have finished the state in this frame; the test keeps Finish
  // from being called twice.
  if (!IsFinished() && now >= endTime) Finish();
}

void AgileQuibWaterPunch::OnExit() {
  hits.End();
  AgileQuibWaterBaseAction::OnExit();
}

// The hits have to be closed here as well, since a stopped machine does not run OnExit.
void AgileQuibWaterPunch::OnMachineStopped() {
  hits.End();
  AgileQuibWaterBaseAction::OnMachineStopped();
}

// --- knock-back ---

void AgileQuibWaterGetHitAction::OnEnter() {
  AgileQuibWaterBaseAction::OnEnter();
  // The hit's own direction when the hero took it; only without one the swim's velocity decides, so
  // a hero swimming into an enemy is pushed away from it, not into it.
  const engine::fsm::Variable* v = nullptr;
  if (QuibMovementController* m = quibMovementController(); m != nullptr && m->movementFsm() != nullptr)
    v = m->movementFsm()->FindVariable(GetHitAction::HIT_VECTOR);
  const bool written = v != nullptr && !v->IsNone();
  const engine::Vec3 hit = written ? v->Get<engine::Vec3>() : engine::Vec3{};
  m_direction = GetHitAction::KnockBackDirection(written ? &hit : nullptr, velocity());
  m_elapsed = 0.0f;
  QuibAnimationController* form = animations();
  // The clip's length sets how long the push lasts; a form without the clip uses the default time.
  m_total = form != nullptr && form->HasClip(GetHitAction::CLIP) ? form->GetLength(GetHitAction::CLIP)
                                                                   : GetHitAction::DEFAULT_TIME;
  if (form != nullptr) form->GetHit();
}

void AgileQuibWaterGetHitAction::DoUpdate() {
  // At level 3 the timer and the steering stand still; the level handler has the "waterExit" to
  // send.
  if (HeroLevel() == 3) return;
  m_elapsed += engine::Time::deltaTime();
  const float e = INITIAL_HORIZONTAL_SPEED * static_cast<float>(m_direction);
  // The target fades with time: halfway through it is 7.7343755 / 2, about 3.87, in the hit's
  // direction. vx follows it by at most 25 per game second, so it does not jump to the full speed.
  MoveTowardsVelocity({Interpolate::Linear(e, -e, m_elapsed, m_total), 0.0f});
  if (m_elapsed >= m_total) Finish();
}

void AgileQuibWaterGetHitAction::DoFixedUpdate() {
  if (HeroLevel() < 3) ApplyNormalGravity(GET_HIT_GRAVITY);
}

}  // namespace game
