/*
 * Drives the frawg's hop through the same machine variables as the slime's, with its flight on the
 * game clock. The rising state turns the stored take-off velocity to the frawg's front, and the
 * rise, apex and fall then pass "jumpVelocity" along, each moving it on through one shared flight
 * step. Idle and landing watch the ground and send "falling" when it is gone.
 */
#include "enemies/jumpers/small_frawg_actions.h"

#include "core/base/game_time.h"
#include "enemies/core/npc.h"
#include "enemies/jumpers/jump_variables.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/physics/physics.h"
#include "presentation/anim/anim.h"

namespace game {
namespace {

constexpr const char* JUMP_VELOCITY = "jumpVelocity";
constexpr const char* FALLING = "falling";

float ClipLength(NpcAction& action, const char* clip) {
  Anim* anim = action.characterAnimation();
  return anim != nullptr ? anim->GetLength(clip) : 0.0f;
}

// Widened to three components because the flight step adds the whole gravity vector; z starts at 0
// and is dropped again when the velocity is stored.
engine::Vec3 Carried(NpcAction& action) {
  const engine::Vec2 v = ReadJumpVector(action, JUMP_VELOCITY);
  return {v.x, v.y, 0};
}

// One frame of flight: all of gravity on the game clock, so a paused game holds the frawg in the air.
void Fly(NpcAction& action, engine::Vec3& velocity) {
  velocity = velocity + engine::Physics::Gravity() * GameTime::deltaTime();
  action.SetVelocity({velocity.x, velocity.y});
  WriteJumpVector(action, JUMP_VELOCITY, {velocity.x, velocity.y});
}

}  // namespace

void SmallFrawgIdleAction::OnEnter() {
  PlayAnimation(std::string_view("idle"));
  m_totalTime = ReadJumpFloat(*this, "idleDuration");
  m_elapsedTime = 0.0f;
  // The one place in these states that sets the frawg's speed to zero; neither the fall nor the
  // landing does.
  SetVelocity({0, 0});
}

void SmallFrawgIdleAction::DoUpdate() {
  m_elapsedTime += engine::Time::deltaTime();
  if (HitRight()) {
    if (Npc* npc = parent()) {
      engine::Transform& t = npc->GetTransform();
      // Reversing the right vector also reverses the next hop, whose x takes its sign from it.
      t.SetRight(t.Right() * -1.0f);
    }
  }
  // Lost ground comes before the timer: on a frame where both hold, "falling" is sent and the
  // state does not finish.
  if (!HitBelow()) {
    SendEvent(FALLING);
  } else if (m_elapsedTime >= m_totalTime) {
    Finish();
  }
}

void SmallFrawgJumpAnticipationAction::OnEnter() {
  m_totalTime = ClipLength(*this, "jumpAnticipation");
  m_elapsedTime = 0.0f;
  PlayAnimation(std::string_view("jumpAnticipation"));
}

void SmallFrawgJumpAnticipationAction::DoUpdate() {
  m_elapsedTime += engine::Time::deltaTime();
  if (m_elapsedTime >= m_totalTime) Finish();
}

void SmallFrawgJumpAction::OnEnter() {
  const engine::Vec2 v = ReadJumpVector(*this, "initialJumpVelocity");
  Npc* npc = parent();
  // A stored x of 3 becomes -3 for a frawg facing left. Without a parent it counts as facing
  // right.
  const float front = npc == nullptr || npc->GetTransform().Right().x >= 0.0f ? 1.0f : -1.0f;
  m_velocity = {v.x * front, v.y, 0};
  WriteJumpVector(*this, JUMP_VELOCITY, {m_velocity.x, m_velocity.y});
  PlayAnimation(std::string_view("jumpUpLoop"));
}

void SmallFrawgJumpAction::DoUpdate() {
  Fly(*this, m_velocity);
  // Tested after this frame's gravity, so the rise ends on the frame its speed runs out.
  if (!HitAbove() && m_velocity.y > 0.0f) return;
  m_velocity.y = 0.0f;
  // Written a second time because the flight step has already stored this frame's y, which may be
  // below zero or, under a ceiling, still upward.
  WriteJumpVector(*this, JUMP_VELOCITY, {m_velocity.x, m_velocity.y});
  Finish();
}

void SmallFrawgJumpApexAction::OnEnter() {
  m_totalTime = ClipLength(*this, "jumpApex");
  m_elapsedTime = 0.0f;
  m_velocity = Carried(*this);
  PlayAnimation(std::string_view("jumpApex"));
}

void SmallFrawgJumpApexAction::DoUpdate() {
  Fly(*this, m_velocity);
  // The clip is timed on the engine's clock while the flight inside it runs on the game clock.
  m_elapsedTime += engine::Time::deltaTime();
  if (m_elapsedTime >= m_totalTime) Finish();
}

void SmallFrawgFallAction::OnEnter() {
  m_velocity = Carried(*this);
  PlayAnimation(std::string_view("fallLoop"));
}

void SmallFrawgFallAction::DoUpdate() {
  Fly(*this, m_velocity);
  if (HitBelow()) Finish();
}

void SmallFrawgLandAction::OnEnter() {
  m_totalTime = ClipLength(*this, "land");
  m_elapsedTime = 0.0f;
  PlayAnimation(std::string_view("land"));
}

void SmallFrawgLandAction::DoUpdate() {
  m_elapsedTime += GameTime::deltaTime();
  if (!HitBelow()) {
    SendEvent(FALLING);
  } else if (m_elapsedTime >= m_totalTime) {
    Finish();
  }
}

void SmallFrawgDeathAction::Fields(engine::FieldSink& f) { f.Add("m_clipName", m_clipName); }

void SmallFrawgDeathAction::OnEnter() {
  // Cleared on entry so that OnExit reports this death, and reports it once.
  m_completed = false;
  FlashBonesWithColor({1, 0, 0, 1}, 0.1f, 2);
  Finish();
}

void SmallFrawgDeathAction::OnExit() {
  if (m_completed) return;
  m_completed = true;
  if (Npc* npc = parent()) npc->DeathComplete();
}

}  // namespace game
