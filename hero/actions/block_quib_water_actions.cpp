/*
 * Moves the hero's level 1 form in water: bobbing at the surface, idling and walking. The base
 * checks the level on entry and on each frame, and its physics step turns the gravity modifier
 * into vertical speed. The states steer that step through one keyed gravity term, which the bob
 * and the walk set to values of their own and the base sets back to 0 on the way out. A subclass
 * has to call the base's OnEnter first and go on only if entered() is true.
 */
#include "hero/actions/block_quib_water_actions.h"

#include <algorithm>
#include <cmath>

#include "core/base/game_time.h"
#include "core/controllers/base_controller.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/physics/physics.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "hero/i_room_water.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "hero/status_effect_controller.h"
#include "input/buttons/button_input.h"
#include "presentation/anim/anim.h"

namespace game {

namespace {
constexpr const char* LEVEL_EVENT = "level";
constexpr const char* WATER_EXIT = "waterExit";
/// Jump hops the first form out only this close below the surface.
constexpr float JUMP_OUT_DEPTH = 1.0f;
/// The walk's gravity term: the hero's gravity becomes -0.8 of the world's, so he rises.
constexpr float WALK_RISE_GRAVITY = -1.8f;
constexpr float WALK_SPEED_SHARE = 0.75f;

int HeroLevel() {
  const Quib* q = Quib::instance();
  return q != nullptr ? q->level() : 0;
}
}  // namespace

// --- base ---

void BlockQuibWaterBaseAction::OnEnter() {
  // Cleared first, so that a refused entry does not leave the true of an earlier one for the
  // subclasses to read.
  m_entered = false;
  if (HeroLevel() != 1) {
    SendEvent(LEVEL_EVENT);
    Finish();
    return;
  }
  UpdateFacing();
  if (!m_listening) {
    EventBus::instance().AddListener<QuibLevelChangeEvent>(*this, &BlockQuibWaterBaseAction::HandleQuibLevelChange);
    m_listening = true;
  }
  m_entered = true;
}

void BlockQuibWaterBaseAction::HandleQuibLevelChange(const QuibLevelChangeEvent& e) {
  if (e.newLevel() == 3) SendEvent(WATER_EXIT);
  else if (e.newLevel() == 2) SendEvent(LEVEL_EVENT);
}

// Can finish the state, so an override has to test IsFinished before it goes on.
void BlockQuibWaterBaseAction::DoUpdate() {
  if (HeroLevel() != 1) {
    SendEvent(LEVEL_EVENT);
    Finish();
    return;
  }
  UpdateFacing();
  CheckInput();
}

void BlockQuibWaterBaseAction::CheckInput() {
  // An interaction that was used takes up the frame; Jump is not read then.
  if (ButtonInput::GetButtonDown(ButtonCode::Action) && UseInteractionTarget()) return;
  // At depth 0.8 he hops, at 1.0 he does not.
  if (ButtonInput::GetButtonDown(ButtonCode::Jump) && IRoomWater::depth() < JUMP_OUT_DEPTH) {
    if (QuibMovementController* m = quibMovementController()) m->Bounce(JUMP_OUT_HEIGHT, false);
  }
}

void BlockQuibWaterBaseAction::DoFixedUpdate() {
  QuibMovementController* m = quibMovementController();
  if (m == nullptr) return;
  engine::Vec2 v = velocity();
  // gravityModifier already contains the water term. While walking, with a world gravity of -10
  // and a 0.02 s step, vy gains -0.8 * -10 * 0.02 = +0.16 per step.
  v.y += m->gravityModifier() * engine::Physics::Gravity().y * GameTime::fixedDeltaTime();
  v.y = std::clamp(v.y, minVerticalVelocity, maxVerticalVelocity);
  // Set outright, without acceleration: a walk speed of 4 gives 3 in water.
  v.x = m->GetWalkSpeed(false) * WALK_SPEED_SHARE;
  SetVelocity(v);
}

void BlockQuibWaterBaseAction::SetWaterGravity(float value) {
  Quib* q = hero();
  if (StatusEffectController* effects = q != nullptr ? q->statusEffectController() : nullptr)
    effects->SetGravityModifier(_gravityModifierKey, value);
}

void BlockQuibWaterBaseAction::StopListening() {
  if (!m_listening) return;
  EventBus::instance().RemoveListener<QuibLevelChangeEvent>(*this, &BlockQuibWaterBaseAction::HandleQuibLevelChange);
  m_listening = false;
}

void BlockQuibWaterBaseAction::OnExit() {
  // A term of 0 adds nothing; left in place, the water's value would keep changing his gravity on
  // land.
  SetWaterGravity(0.0f);
  StopListening();
}

void BlockQuibWaterBaseAction::OnMachineStopped() {
  SetWaterGravity(0.0f);
  StopListening();
}

// --- bob ---

void QuibWaterBobAction::Fields(engine::FieldSink& f) {
  f.Add("preBobClipName", preBobClipName);
  f.Add("bobClipName", bobClipName);
  f.Add("gotCaughtTooDeepEvent", gotCaughtTooDeepEvent);
}

void QuibWaterBobAction::OnEnter() {
  BlockQuibWaterBaseAction::OnEnter();
  if (!entered()) return;
  PlayAnimation(preBobClipName);
  // Queued, not played, so the pre-bob clip runs to its end first.
  if (Anim* anim = characterAnimation(); anim != nullptr && !bobClipName.Get().empty()) anim->Queue(bobClipName.Get());
  RemoveVerticalVelocity();
  // Cancels the normal 1 to 0, so gravity does not work against the pull towards targetY.
  SetWaterGravity(-1.0f);
}

void QuibWaterBobAction::DoUpdate() {
  BlockQuibWaterBaseAction::DoUpdate();
  if (IsFinished()) return;
  // Too deep, the pull to the surface stops even when the graph names no event to send.
  if (IRoomWater::depth() > TOO_DEEP) {
    if (!gotCaughtTooDeepEvent.IsNone() && !gotCaughtTooDeepEvent.Get().IsEmpty()) SendEvent(gotCaughtTooDeepEvent);
    return;
  }
  // A water gone with its room leaves nothing to float on: he stays where he is until its exit comes.
  IRoomWater* water = IRoomWater::current();
  BaseController* c = controller();
  if (water == nullptr || c == nullptr) return;
  targetY = water->waterLevel() + ABOVE_SURFACE;
  const engine::Vec2 p = c->position();
  // Within 0.01 of the target he is left alone, which ends an approach that would otherwise go on
  // in ever smaller steps.
  if (std::fabs(p.y - targetY) <= 0.01f) return;
  // Covers a share of the remaining distance: at 0.02 s it is 0.12, so from 0.5 below he rises
  // 0.06. The cap of 1 keeps a frame longer than a sixth of a second from carrying him past the
  // target.
  const float share = std::min(std::max(6.0f * GameTime::deltaTime(), 0.0f), 1.0f);
  c->SetPosition({p.x, p.y + (targetY - p.y) * share});
}

// --- idle ---

void QuibWaterIdleAction::Fields(engine::FieldSink& f) {
  f.Add("m_idleClipName", m_idleClipName);
  f.Add("m_queueIfPlayingClips", m_queueIfPlayingClips);
}

void QuibWaterIdleAction::OnEnter() {
  BlockQuibWaterBaseAction::OnEnter();
  if (entered()) PlayOrQueueIdleAnimation();
}

void QuibWaterIdleAction::PlayOrQueueIdleAnimation() {
  const std::string& clip = m_idleClipName.Get();
  Anim* anim = characterAnimation();
  if (clip.empty() || anim == nullptr || !anim->HasClip(clip)) {
    engine::Log::Warning(engine::FormatFloat(engine::Time::realTime()) + " " + Owner().Name() +
                         " does not have idle animation clips set properly.");
    return;
  }
  if (anim->isPlaying()) {
    // If one of the listed clips is still playing, the idle clip waits behind it; other clips are
    // cut off by Play below.
    for (const std::string& before : m_queueIfPlayingClips.Get()) {
      if (!before.empty() && anim->IsPlaying(before)) {
        anim->Queue(clip);
        return;
      }
    }
  }
  anim->Play(clip);
}

void QuibWaterIdleAction::CheckInput() {
  // The base goes first, so interaction and the hop are handled before a held direction asks for
  // the walk.
  BlockQuibWaterBaseAction::CheckInput();
  if (ButtonInput::GetButton(ButtonCode::Left) || ButtonInput::GetButton(ButtonCode::Right)) SendEvent(_walkEvent);
}

// --- walk ---

void QuibWaterWalkAction::Fields(engine::FieldSink& f) {
  f.Add("m_idleClipName", m_idleClipName);
  f.Add("bobEvent", bobEvent);
}

void QuibWaterWalkAction::OnEnter() {
  BlockQuibWaterBaseAction::OnEnter();
  if (!entered()) return;
  PlayAnimation(m_idleClipName);
  engine::Vec2 v = velocity();
  // Slows a fall by 3 and drops any rise: -8 becomes -5 and -20 becomes -10. A speed of -2 ends at
  // 0, which the next line turns into -5.
  v.y = std::clamp(v.y + 3.0f, -10.0f, 0.0f);
  if (std::fabs(v.y) < 1.0f) v.y = -5.0f;   // he first sinks a little
  SetVelocity(v);
}

void QuibWaterWalkAction::DoFixedUpdate() {
  SetWaterGravity(WALK_RISE_GRAVITY);
  const BaseController* c = controller();
  // Comes before vy is read, so a hero stopped by a ceiling is tested without his upward speed.
  if (c != nullptr && c->hitAbove()) RemoveVerticalVelocity();
  const float vy = velocity().y;
  // The bound is strict, so the -5 given on entry does not end the walk in its first step. A
  // rising hero, with vy above 0, does not pass either; he has to be slow or sinking, and within
  // 0.2 of the surface.
  if (vy > -5.0f && vy <= 0.0f && std::fabs(IRoomWater::depth()) < 0.2f) {
    OnBobEvent();
    return;
  }
  BlockQuibWaterBaseAction::DoFixedUpdate();
}

// Without an event in the graph the state still ends, by finishing.
void QuibWaterWalkAction::OnBobEvent() {
  if (!bobEvent.IsNone() && !bobEvent.Get().IsEmpty()) SendEvent(bobEvent);
  else Finish();
}

}  // namespace game
