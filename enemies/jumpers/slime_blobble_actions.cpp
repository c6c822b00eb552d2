/*
 * Runs the slime's hop as a chain of states that share their numbers through machine variables.
 * Init works out the take-off velocity; the rising state copies it into "jumpVelocity", and the
 * apex and fall states each load that value, add gravity per frame and store it back. Idle,
 * anticipation, apex and landing are timed by adding up frame time. Init also detaches the puddle
 * and arms the body, and death undoes both.
 */
#include "enemies/jumpers/slime_blobble_actions.h"

#include <cmath>

#include "core/base/kinematics/real_time_text.h"
#include "core/characters/character_animation_controller.h"
#include "core/combat/attack_colliders.h"
#include "core/combat/damage_data.h"
#include "enemies/core/npc.h"
#include "enemies/jumpers/jump_variables.h"
#include "enemies/jumpers/jumping_npc.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "presentation/anim/anim.h"

namespace game {
namespace {

constexpr const char* INITIAL_VELOCITY = "initialJumpVelocity";
constexpr const char* JUMP_VELOCITY = "jumpVelocity";
constexpr int ENEMY_ATTACK_LAYER = 21;

// Without an animation component the length is 0, so a state timed by it finishes on its first
// update.
float ClipLength(NpcAction& action, const char* clip) {
  Anim* anim = action.characterAnimation();
  return anim != nullptr ? anim->GetLength(clip) : 0.0f;
}

// One frame of the slime's fall: only the vertical part of gravity, on the engine's frame time.
void Integrate(NpcAction& action, engine::Vec2& velocity) { velocity.y += action.gravity().y * engine::Time::deltaTime(); }

}  // namespace

// The result is cached per action object, so init and death each search for themselves. That works
// after init has moved the puddle out, because the search starts at the enemy's parent, where the
// puddle now hangs.
engine::Transform* SlimeBlobbleAction::slimePuddle() {
  if (m_lookedForPuddle) return m_slimePuddle ? &m_slimePuddle->GetTransform() : nullptr;
  Npc* npc = parent();
  if (npc == nullptr) return nullptr;
  // Set after the parent check, so a call made before the enemy is known does not use up the one
  // search.
  m_lookedForPuddle = true;
  if (npc->Object().CompareTag("EditorOnly")) return nullptr;
  engine::Transform* holder = npc->GetTransform().Parent();
  engine::Transform& searched = holder != nullptr ? *holder : npc->GetTransform();
  engine::Transform* puddle = nullptr;
  // Each match overwrites the one before, which leaves the last in depth-first order.
  ForEachNamed(searched, "SlimePuddle", [&](engine::Transform& t) { puddle = &t; });
  if (puddle == nullptr) return nullptr;
  // An enemy at the top of its scene keeps its puddle: out of it, no later search would find it again.
  if (holder != nullptr) puddle->SetParent(holder);
  engine::Vec3 p = puddle->Position();
  p.z = 0.0f;
  puddle->SetPosition(p);
  m_slimePuddle = engine::Ref<engine::SceneObject>(puddle->Object());
  return puddle;
}

void JumpingNpcInitAction::Fields(engine::FieldSink& f) {
  f.Add("jumpHeight", jumpHeight);
  f.Add("jumpDelay", jumpDelay);
  f.Add("jumpInterval", jumpInterval);
  f.Add("jumpHorizontalDistance", jumpHorizontalDistance);
}

void JumpingNpcInitAction::OnEnter() {
  WriteJumpValues();
  Finish();
}

void JumpingNpcInitAction::WriteJumpValues() {
  // Another kind of enemy skips this block and hops by the values set on the action.
  if (auto* jumper = dynamic_cast<JumpingNpc*>(parent())) {
    jumpHeight.Set(jumper->jumpHeight);
    jumpDelay.Set(jumper->jumpDelay);
    jumpInterval.Set(jumper->jumpInterval);
    jumpHorizontalDistance.Set(jumper->horizontalJumpDistance);
  }
  const float height = jumpHeight.Get();
  if (height <= 0.0f) {
    Npc* npc = parent();
    engine::Log::Warning(RealTimeText() + " " + (npc != nullptr ? npc->Object().Name() : Owner().Name()) +
                         " has a jump height of " + std::to_string(height) + ": it hops in place.");
  }
  // A height of 0 or less gives a zero vector, sideways speed included, and the rising state then
  // ends on its first update.
  WriteJumpVector(*this, INITIAL_VELOCITY, JumpTakeOffVelocity(height, jumpHorizontalDistance.Get()));
  WriteJumpFloat(*this, "idleDuration", jumpDelay.Get());
  WriteJumpFloat(*this, "intervalDuration", jumpInterval.Get());
}

void SlimeBlobbleInitAction::OnEnter() {
  // Called for its side effect: the puddle has to leave the enemy before the first hop, or it
  // would be carried along.
  slimePuddle();
  Npc* npc = parent();
  CharacterAnimationController* art = animations();
  if (npc != nullptr && art != nullptr) {
    ForEachNamed(art->GetTransform(), "slimeBody", [&](engine::Transform& body) {
      engine::SceneObject& o = body.Object();
      // Kept across entries: a second detector on the same bone would hurt the hero twice per touch.
      auto* detector = o.GetComponent<AnimationHitDetector>();
      if (detector == nullptr) detector = &o.AddComponent<AnimationHitDetector>();
      o.SetLayer(ENEMY_ATTACK_LAYER);
      detector->Init(DamageData(npc, DamageData::Method::Normal, 1.0f));
    });
  }
  // The base OnEnter is not called; its two steps are repeated here so that the state finishes
  // after the detectors are in place.
  WriteJumpValues();
  Finish();
}

void SlimeBlobbleIdleAction::Fields(engine::FieldSink& f) { f.Add("m_transition", m_transition); }

void SlimeBlobbleIdleAction::OnEnter() {
  PlayAnimation(std::string_view("idle"));
  m_totalTime = ReadJumpFloat(*this, "idleDuration");
  m_elapsedTime = 0.0f;
  SetVelocity({0, 0});
  if (m_transition.IsNone()) Finish();
}

void SlimeBlobbleIdleAction::DoUpdate() {
  if (m_transition.IsNone()) return;
  m_elapsedTime += engine::Time::deltaTime();
  if (m_elapsedTime < m_totalTime) return;
  SendEvent(m_transition);
  Finish();
}

void SlimeBlobbleJumpAnticipationAction::OnEnter() {
  m_totalTime = ClipLength(*this, "jumpAnticipation");
  m_elapsedTime = 0.0f;
  PlayAnimation(std::string_view("jumpAnticipation"));
}

void SlimeBlobbleJumpAnticipationAction::DoUpdate() {
  m_elapsedTime += engine::Time::deltaTime();
  if (m_elapsedTime >= m_totalTime) Finish();
}

void SlimeBlobbleJumpAction::OnEnter() {
  m_velocity = ReadJumpVector(*this, INITIAL_VELOCITY);
  // The hop works on a copy, which keeps "initialJumpVelocity" intact for the next one.
  WriteJumpVector(*this, JUMP_VELOCITY, m_velocity);
  PlayAnimation(std::string_view("jumpUpLoop"));
}

void SlimeBlobbleJumpAction::DoUpdate() {
  // Tested before this frame's gravity: the last rising frame may end with a small downward speed.
  if (!HitAbove() && m_velocity.y > 0.0f) {
    // With y at 0.2, gravity -20 and a frame of 1/60 s, y becomes about -0.13 and is still
    // applied. The next update fails the test above, sets y to 0 and finishes.
    Integrate(*this, m_velocity);
    SetVelocity(m_velocity);
    WriteJumpVector(*this, JUMP_VELOCITY, m_velocity);
    return;
  }
  // Just the climb is cancelled; x carries on into the apex and the fall.
  m_velocity.y = 0.0f;
  WriteJumpVector(*this, JUMP_VELOCITY, m_velocity);
  Finish();
}

void SlimeBlobbleJumpApexAction::OnEnter() {
  m_totalTime = ClipLength(*this, "jumpApex");
  m_elapsedTime = 0.0f;
  m_velocity = ReadJumpVector(*this, JUMP_VELOCITY);
  PlayAnimation(std::string_view("jumpApex"));
}

void SlimeBlobbleJumpApexAction::DoUpdate() {
  // Gravity goes on during the clip, so a longer "jumpApex" means a faster start to the fall.
  Integrate(*this, m_velocity);
  SetVelocity(m_velocity);
  WriteJumpVector(*this, JUMP_VELOCITY, m_velocity);
  m_elapsedTime += engine::Time::deltaTime();
  if (m_elapsedTime >= m_totalTime) Finish();
}

void SlimeBlobbleFallAction::OnEnter() {
  m_velocity = ReadJumpVector(*this, JUMP_VELOCITY);
  PlayAnimation(std::string_view("fallLoop"));
}

void SlimeBlobbleFallAction::DoUpdate() {
  Integrate(*this, m_velocity);
  WriteJumpVector(*this, JUMP_VELOCITY, m_velocity);
  SetVelocity(m_velocity);
  const bool falling = m_velocity.y <= 0.0f;
  // Ground contact while the speed still points up does not count as a landing.
  if (HitBelow() && falling) Finish();
  auto* jumper = dynamic_cast<JumpingNpc*>(parent());
  if (jumper == nullptr || !falling) return;
  engine::Transform& t = jumper->GetTransform();
  engine::Vec3 p = t.Position();
  // An enemy that took off at height 2 and has reached 1.8 is put back at exactly 2, so overshoot
  // does not add up from hop to hop.
  if (p.y > jumper->originalY) return;
  // A leap out of lava has no ground to land on: it ends where it took off.
  p.y = jumper->originalY;
  t.SetPosition(p);
  Finish();
}

// Done on exit so that leaving the fall by any transition also stops the sideways drift.
void SlimeBlobbleFallAction::OnExit() { SetVelocity({0, 0}); }

void SlimeBlobbleLandAction::OnEnter() {
  Anim* anim = characterAnimation();
  // Checked before the length is asked for, since the art may have no landing clip.
  if (anim == nullptr || !anim->HasClip("land")) {
    Finish();
    return;
  }
  m_totalTime = anim->GetLength("land");
  m_elapsedTime = 0.0f;
  anim->Play("land");
}

void SlimeBlobbleLandAction::DoUpdate() {
  m_elapsedTime += engine::Time::deltaTime();
  if (m_elapsedTime >= m_totalTime) Finish();
}

void SlimeBlobbleDeathAction::OnEnter() {
  // Arms OnExit again for this entry; the flag then lets DeathComplete run once, even if OnExit is
  // called twice.
  m_completed = false;
  FlashBonesWithColor({1, 0, 0, 1}, 0.1f, 2);
  if (engine::Transform* puddle = slimePuddle()) engine::Destroy(puddle->Object());
  if (CharacterAnimationController* art = animations()) {
    ForEachNamed(art->GetTransform(), "slimeBody", [](engine::Transform& body) {
      if (auto* detector = body.Object().GetComponent<AnimationHitDetector>()) engine::Destroy(*detector);
    });
  }
  Finish();
}

void SlimeBlobbleDeathAction::OnExit() {
  if (m_completed) return;
  m_completed = true;
  if (Npc* npc = parent()) npc->DeathComplete();
}

}  // namespace game
