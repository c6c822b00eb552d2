/*
 * Runs the Frawg boss's fight as graph actions: idle, a turn of jumps across the room, the tongue
 * lash with its catch, miss and retraction, the stun, hits and death. What must outlive one state
 * sits in the machine's named variables: flight velocity, jump count, direction and the time left
 * of lash, retraction and stun. A jump is split into crouch, take-off, fall and landing, and the
 * take-off writes the velocity that the fall goes on using. The lash and the stun each hang a
 * sphere under the tongue bone on entry and destroy it on exit.
 */
#include "enemies/bosses/frawg/frawg_actions.h"

#include <cmath>

#include <fmt/format.h>

#include "core/characters/character_animation_controller.h"
#include "core/combat/attack_colliders.h"
#include "core/combat/damage_data.h"
#include "core/combat/health_controller.h"
#include "core/combat/hit_box.h"
#include "core/contracts/i_universe.h"
#include "core/doodads/doodad.h"
#include "enemies/bosses/find_child.h"
#include "enemies/core/npc.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/fsm/machine.h"
#include "engine/fsm/variable.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "presentation/anim/anim.h"
#include "presentation/audio/audio_singleton.h"

namespace game {
namespace {

// These must match the variable names in the graph letter for letter: a name it lacks reads as
// zero and swallows writes, with no warning.
constexpr const char* FRAWG_VELOCITY = "frawgVelocity";
constexpr const char* JUMPS = "jumps";
constexpr const char* JUMPS_PER_TURN = "jumpsPerTurn";
constexpr const char* MOVING_RIGHT = "movingRight";
constexpr const char* TONGUE_ATTACK_DURATION = "tongueAttackDuration";
constexpr const char* TONGUE_RETRACT_DURATION = "tongueRetractDuration";
constexpr const char* STUN_DURATION_REMAINING = "stunDurationRemaining";
constexpr const char* PHASE2_HEALTH = "phase2Health";
constexpr const char* TONGUE_BONE = "tongueHitbox";
constexpr int ENEMY_ATTACK_LAYER = 21;

template <class T>
T ReadVar(engine::fsm::Action& action, const char* name) {
  const engine::fsm::Variable* v = action.Machine().FindVariable(name);
  // A missing variable gives 0, false or a zero vector. Without "jumpsPerTurn", for example, the
  // landing finds no jump left and ends the turn after the first.
  return v != nullptr ? v->Get<T>() : T{};
}

template <class T>
void WriteVar(engine::fsm::Action& action, const char* name, T value) {
  if (engine::fsm::Variable* v = action.Machine().FindVariable(name)) v->Set(value);
}

float ClipLength(CharacterAction& action, std::string_view clip) {
  Anim* anim = action.characterAnimation();
  // Without art the length is 0, so a state timed by it ends as soon as frame time passes.
  return anim != nullptr ? anim->GetLength(clip) : 0.0f;
}

// Plays `clip` and returns its length, for the actions that time their end with it.
float PlayTimed(CharacterAction& action, std::string_view clip) {
  action.PlayAnimation(clip);
  return ClipLength(action, clip);
}

void PlaySharedHitSound() {
  if (AudioSingleton* audio = AudioSingleton::instance()) audio->PlaySound(AudioSingletonEnum::SlimeBossGetHit);
}

// One frame of flight: gravity into the turn's velocity on the frame clock, then onto the character.
void Fly(FrawgAction& action) {
  const engine::Vec3 g = engine::Physics::Gravity();
  const float dt = engine::Time::deltaTime();
  engine::Vec2 v = action.frawgVelocity();
  v = {v.x + g.x * dt, v.y + g.y * dt};
  // The variable is the source of the flight, so a change made to the character's own velocity in
  // between is overwritten on the next frame.
  action.SetFrawgVelocity(v);
  action.SetVelocity(v);
}

}  // namespace

// --- FrawgAction ---

engine::Vec2 FrawgAction::frawgVelocity() { return ReadVar<engine::Vec2>(*this, FRAWG_VELOCITY); }
void FrawgAction::SetFrawgVelocity(engine::Vec2 value) { WriteVar(*this, FRAWG_VELOCITY, value); }
int FrawgAction::jumps() { return ReadVar<int>(*this, JUMPS); }
void FrawgAction::SetJumps(int value) { WriteVar(*this, JUMPS, value); }
int FrawgAction::jumpsPerTurn() { return ReadVar<int>(*this, JUMPS_PER_TURN); }
void FrawgAction::SetJumpsPerTurn(int value) { WriteVar(*this, JUMPS_PER_TURN, value); }
bool FrawgAction::movingRight() { return ReadVar<bool>(*this, MOVING_RIGHT); }
void FrawgAction::SetMovingRight(bool value) { WriteVar(*this, MOVING_RIGHT, value); }
float FrawgAction::ReadFloat(const char* name) { return ReadVar<float>(*this, name); }
void FrawgAction::WriteFloat(const char* name, float value) { WriteVar(*this, name, value); }

float FrawgAction::healthFraction() {
  Npc* npc = parent();
  HealthController* health = npc != nullptr ? npc->healthController() : nullptr;
  // A maximum of 0 counts as full health too, so the proportion is asked for only with a positive
  // maximum.
  if (health == nullptr || health->maxHealth() <= 0.0f) return 1.0f;
  return health->proportionHealth();
}

// The limit is inclusive: with "phase2Health" at 0.5, a boss at exactly half health already hops.
bool FrawgAction::hopping() { return healthFraction() <= ReadFloat(PHASE2_HEALTH); }

engine::SceneObject* FrawgAction::AttachToTongue(const char* name) {
  Anim* anim = characterAnimation();
  engine::Transform* bone = anim != nullptr ? FindChild(anim->transform(), TONGUE_BONE) : nullptr;
  if (bone == nullptr) return nullptr;
  // This holds the bone, not the new area. Being set, it tells the lash and the stun that an area
  // already hangs there.
  tongueHitbox = engine::Ref<engine::SceneObject>(&bone->Object());
  engine::Engine& engine = engine::Engine::Current();
  // Created asleep so that the caller can add its collider and other parts first; the caller must
  // then wake it with WakeTree.
  engine::SceneObject& area = engine.CreateObjectAsleep(name, &bone->Object());
  area.GetTransform().SetLocalPosition({0, 0, 0});
  area.GetTransform().SetLocalScale({1, 1, 1});
  return &area;
}

void FrawgAction::DetachFromTongue() {
  engine::SceneObject* bone = tongueHitbox.Get();
  if (bone != nullptr) {
    engine::Transform& t = bone->GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) engine::Destroy(t.Child(i).Object());
  }
  // With the reference empty, the next OnEnter builds a new area instead of skipping that step.
  tongueHitbox = {};
}

// --- idle ---

void FrawgIdleAction::Fields(engine::FieldSink& f) { f.Add("m_idleClipName", m_idleClipName); }

void FrawgIdleAction::OnEnter() {
  if (Npc* npc = parent()) {
    if (HitBox* box = npc->hitBox()) box->Object().SetActive(false);
  }
  m_totalTime = PlayAnimation(m_idleClipName);
  m_elapsedTime = 0.0f;
}

void FrawgIdleAction::DoUpdate() {
  m_elapsedTime += engine::Time::deltaTime();
  if (m_elapsedTime >= m_totalTime) Finish();
}

// --- the jump turn ---

void FrawgJumpAnticipationAction::Face() {
  // The side comes from the turn's direction, not from where the hero is, so it undoes the turn
  // toward the hero made at the end of the last turn.
  const bool right = movingRight();
  CharacterAnimationController* controllerOfArt = animations();
  engine::Transform* art = controllerOfArt != nullptr ? controllerOfArt->GetTransform().Parent() : nullptr;
  if (art != nullptr) art->SetLocalScale({right ? 1.0f : -1.0f, 1, 1});
  // The animation controller redraws its facing from this flag each frame; agree with the written side.
  SetFacingRight(right);
}

void FrawgJumpAnticipationAction::OnEnter() {
  Face();
  m_elapsedTime = 0.0f;
  if (hopping()) {
    m_totalTime = PlayTimed(*this, "hopAnticipation");
  } else {
    // The normal crouch is started through the animation controller, so its length has to be asked
    // for separately by clip name.
    if (CharacterAnimationController* art = animations()) art->JumpAnticipation();
    m_totalTime = ClipLength(*this, "jumpAnticipation");
  }
}

void FrawgJumpAnticipationAction::DoUpdate() {
  Face();
  m_elapsedTime += engine::Time::deltaTime();
  if (m_elapsedTime > m_totalTime) {
    m_elapsedTime = 0.0f;
    Finish();
  }
}

void FrawgJumpUpAction::Fields(engine::FieldSink& f) {
  f.Add("m_jumpsPhase1", m_jumpsPhase1);
  f.Add("m_jumpsPhase2", m_jumpsPhase2);
  f.Add("m_jumpsPhase3", m_jumpsPhase3);
  f.Add("m_speedPhase1", m_speedPhase1);
  f.Add("m_speedPhase2", m_speedPhase2);
  f.Add("m_speedPhase3", m_speedPhase3);
  f.Add("m_phase2Health", m_phase2Health);
  f.Add("m_phase3Health", m_phase3Health);
}

int FrawgJumpUpAction::JumpCount(const engine::fsm::FsmInt& count, const char* field) {
  if (count.Get() >= 1) return count.Get();
  engine::Log::Warning(ActionWhere(*this, field) + ": a turn needs at least one jump; taking 1 for " +
                       std::to_string(count.Get()) + ".");
  return 1;
}

void FrawgJumpUpAction::OnEnter() {
  const float h = healthFraction();
  int count = 0;
  float speed = 0.0f;
  // The lowest phase is tested first, since health under its limit is normally under the phase 2
  // limit as well. With limits 0.6 and 0.3, health 0.25 is phase 3, exactly 0.3 is phase 2 and
  // exactly 0.6 is phase 1.
  if (h < m_phase3Health.Get()) {
    count = JumpCount(m_jumpsPhase3, "m_jumpsPhase3");
    speed = m_speedPhase3.Get();
  } else if (h < m_phase2Health.Get()) {
    count = JumpCount(m_jumpsPhase2, "m_jumpsPhase2");
    speed = m_speedPhase2.Get();
  } else {
    count = JumpCount(m_jumpsPhase1, "m_jumpsPhase1");
    speed = m_speedPhase1.Get();
  }
  // Written again at every take-off, so a phase change in the middle of a turn alters the count
  // and the step of the jumps still to come.
  SetJumpsPerTurn(count);
  // The floor keeps the division by s below from meeting a zero or negative speed.
  const float s = std::max(speed, MIN_SPEED);

  // Without an active room both edges stay 0 and the landing point is x = 0.
  float left = 0.0f;
  float right = 0.0f;
  IUniverse* universe = IUniverse::instance();
  if (IPixelRoom* room = universe != nullptr ? universe->activeRoom() : nullptr) {
    left = room->bounds().Min().x + BOUNDS_INSET;
    right = room->bounds().Max().x - BOUNDS_INSET;
  }
  const float step = (right - left) / static_cast<float>(count);
  const bool toRight = movingRight();
  // The landing point is counted from the turn's starting edge. In a room from 0 to 40 the inset
  // leaves 4 to 36, and 4 jumps make the step 8: going right they land at 12, 20, 28 and 36, going
  // left at 28, 20, 12 and 4.
  const float hops = static_cast<float>(jumps() + 1);
  const float landingX = toRight ? left + step * hops : right - step * hops;

  // Measured from where the boss really stands, so an error in one landing is not carried into the
  // next.
  float distance = std::fabs(landingX - rootPosition().x);
  // Already on the spot, the boss would get an upward speed of 0; this leaves it a tiny hop.
  if (distance == 0.0f) distance = 0.1f;
  // The launch speed that comes back to the take-off height after `distance` at horizontal speed s.
  const engine::Vec3 g = engine::Physics::Gravity();
  const float gravity = std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z);
  // Time in the air is 2v / gravity, and s times that must equal the distance. For distance 8,
  // gravity 10 and s = 4, v is 10: 2 seconds in the air at speed 4 cover the 8 units. This takes
  // gravity as pointing straight down.
  const float v = distance * gravity / (2.0f * s);
  engine::Log::Info(fmt::format("[{}] jumpdistance: {} speed is {} y velocity: {}", engine::Time::time(), distance,
                                s, v));
  SetFrawgVelocity({toRight ? s : -s, v});

  if (hopping()) {
    PlayAnimation(std::string_view("hopUpLoop"));
  } else if (CharacterAnimationController* art = animations()) {
    art->JumpUp();
  }
  // Counted only after the landing point was worked out from the old value, and before the landing
  // compares it with the turn's total.
  SetJumps(jumps() + 1);
}

void FrawgJumpUpAction::DoUpdate() {
  Fly(*this);
  // Gravity has used up the rise. The velocity stays in its variable, so the fall continues the
  // same arc.
  if (frawgVelocity().y > 0.0f) return;
  PlayAnimation(std::string_view("jumpApex"));
  Finish();
}

void FrawgFallAction::OnEnter() { PlayAnimation(std::string_view(hopping() ? "hopDownLoop" : "fallLoop")); }

void FrawgFallAction::DoUpdate() {
  Fly(*this);
  if (HitBelow()) Finish();
}

void FrawgLandAction::OnEnter() {
  // On the ground the flight is over: without this the boss would slide on at its jump speed.
  SetVelocity({0, 0});
  m_totalTime = PlayTimed(*this, hopping() ? "hopLand" : "land");
  m_elapsedTime = 0.0f;
}

void FrawgLandAction::DoUpdate() {
  m_elapsedTime += engine::Time::deltaTime();
  if (m_elapsedTime <= m_totalTime) return;
  // With 3 jumps per turn the landings see counts 1, 2 and 3: the first two finish plainly for
  // another jump, the third goes on to end the turn.
  if (jumps() < jumpsPerTurn()) {
    Finish();
    return;
  }
  FaceQuib();
  UpdateAnimationFacing();
  // The count and the direction are set before the event goes out, so the state it leads to reads
  // the next turn's values: a turn that crossed to the right is followed by one to the left.
  SetJumps(0);
  SetMovingRight(!movingRight());
  SendEvent("doneJumping");
}

// --- the tongue ---

void FrawgAttackAction::OnEnter() {
  // Time left over means that an earlier lash was interrupted: it carries on with that time and
  // the clip is not started again.
  if (ReadFloat(TONGUE_ATTACK_DURATION) <= 0.0f) {
    WriteFloat(TONGUE_ATTACK_DURATION, ClipLength(*this, "attack"));
    if (CharacterAnimationController* art = animations()) art->Attack();
  }
  if (tongueHitbox.Get() == nullptr) {
    if (engine::SceneObject* area = AttachToTongue("AttackQuib")) {
      area->SetLayer(ENEMY_ATTACK_LAYER);
      auto& sphere = area->AddComponent<engine::SphereCollider>();
      sphere.SetRadius(TONGUE_RADIUS);
      sphere.SetIsTrigger(true);
      auto& body = area->AddComponent<engine::Rigidbody>();
      // Kinematic and without gravity, so physics does not pull the area off the bone it hangs
      // from.
      body.SetIsKinematic(true);
      body.SetUseGravity(false);
      auto& detector = area->AddComponent<AnimationHitDetector>();
      // Woken only when all its parts are on, and before the detector is given its damage and
      // callback.
      engine::Engine::Current().WakeTree(*area);
      // The callback holds a bare pointer to this action, so the detector must not outlive it;
      // OnExit destroys the area.
      detector.Init(DamageData(parent(), DamageData::Method::Normal, 1.0f),
                    [this](HitBox& box) { OnTongueHit(box); });
    }
  }
  FaceRoomCenter();
}

void FrawgAttackAction::DoUpdate() {
  const float left = ReadFloat(TONGUE_ATTACK_DURATION) - engine::Time::deltaTime();
  WriteFloat(TONGUE_ATTACK_DURATION, left);
  if (left <= 0.0f) Finish();
}

void FrawgAttackAction::OnTongueHit(HitBox&) {
  // Zero marks the lash as over, so the next entry starts a new one instead of resuming this one.
  WriteFloat(TONGUE_ATTACK_DURATION, 0.0f);
  SendEvent("attackSuccess");
}

// Runs on a catch, a miss or an interruption alike. After an interruption only the time left
// survives, and the next entry builds a new area.
void FrawgAttackAction::OnExit() { DetachFromTongue(); }

void FrawgAttackSuccessAction::Fields(engine::FieldSink& f) { f.Add("attackSuccessClipName", attackSuccessClipName); }

void FrawgAttackSuccessAction::OnEnter() {
  m_totalTime = PlayAnimation(attackSuccessClipName);
  m_elapsedTime = 0.0f;
}

void FrawgAttackSuccessAction::DoUpdate() {
  m_elapsedTime += engine::Time::deltaTime();
  if (m_elapsedTime > m_totalTime) Finish();
}

void FrawgAttackFailAction::OnEnter() {
  m_totalTime = PlayTimed(*this, "attackFail");
  m_elapsedTime = 0.0f;
}

void FrawgAttackFailAction::DoUpdate() {
  m_elapsedTime += engine::Time::deltaTime();
  if (m_elapsedTime > m_totalTime) Finish();
}

void FrawgTongueAction::OnEnter() {
  // The clip starts only when no time is left from before. A 1 second retraction interrupted after
  // 0.4 seconds resumes for the remaining 0.6 without playing the clip again.
  if (ReadFloat(TONGUE_RETRACT_DURATION) <= 0.0f) WriteFloat(TONGUE_RETRACT_DURATION, PlayTimed(*this, "reset"));
  m_totalTime = ReadFloat(TONGUE_RETRACT_DURATION);
  m_elapsedTime = 0.0f;
}

void FrawgTongueAction::DoUpdate() {
  const float dt = engine::Time::deltaTime();
  m_elapsedTime += dt;
  WriteFloat(TONGUE_RETRACT_DURATION, ReadFloat(TONGUE_RETRACT_DURATION) - dt);
  if (m_elapsedTime > m_totalTime) Finish();
}

// --- the stun ---

void FrawgStunAction::Fields(engine::FieldSink& f) { f.Add("getHitClipName", getHitClipName); }

void FrawgStunAction::OnEnter() {
  m_totalTime = ReadFloat(STUN_DURATION_REMAINING);
  m_elapsedTime = 0.0f;
  // The exact comparison works because the end of a stun writes this same constant, and any time
  // counted off moves the value away from it. A stun interrupted after 2 seconds resumes with 3
  // and skips the clip.
  if (m_totalTime == FRESH_STUN) PlayAnimation(std::string_view("idleStunned"));
  if (tongueHitbox.Get() != nullptr) return;
  engine::SceneObject* area = AttachToTongue("");
  if (area == nullptr) return;
  auto& sphere = area->AddComponent<engine::SphereCollider>();
  sphere.SetRadius(TONGUE_RADIUS);
  sphere.SetIsTrigger(true);
  HitBox& box = area->AddComponent<HitBox>();
  engine::Engine::Current().WakeTree(*area);
  box.Init(parent());
  box.GotHit.Add(*this, &FrawgStunAction::OnTongueHit);
}

void FrawgStunAction::DoUpdate() {
  const float dt = engine::Time::deltaTime();
  m_elapsedTime += dt;
  WriteFloat(STUN_DURATION_REMAINING, ReadFloat(STUN_DURATION_REMAINING) - dt);
  if (m_elapsedTime < m_totalTime) return;
  // Set back before finishing, so the next stun counts as a fresh one of full length.
  WriteFloat(STUN_DURATION_REMAINING, FRESH_STUN);
  Finish();
}

void FrawgStunAction::OnTongueHit(IDoodad* attacker, float damage) {
  PlaySharedHitSound();
  // A hit on the tongue becomes damage to the boss, coming from the attacker's position, or from
  // the boss's own root when there is no attacker.
  if (Npc* npc = parent()) npc->TakeDamage(attacker != nullptr ? attacker->position() : rootPosition(), damage);
  PlayAnimation(getHitClipName);
}

void FrawgStunAction::OnExit() { DetachFromTongue(); }

// --- hits and death ---

void FrawgGetHitAction::OnEnter() {
  FlashBonesWithColor({1, 0, 0, 1}, 0.1f, 5);
  PlaySharedHitSound();
  // The interrupted state is entered again, which is why the lash, the retraction and the stun
  // keep their time left in the machine and not in the action.
  GoToPreviousState();
}

void FrawgDeathAction::Fields(engine::FieldSink& f) { f.Add("deathClipName", deathClipName); }

void FrawgDeathAction::OnEnter() {
  m_completed = false;
  m_totalTime = PlayAnimation(deathClipName);
  m_elapsedTime = 0.0f;
  SetVelocity({0, 0});
}

void FrawgDeathAction::DoUpdate() {
  m_elapsedTime += engine::Time::deltaTime();
  if (m_elapsedTime >= m_totalTime) Finish();
}

void FrawgDeathAction::OnExit() {
  // The death completes once per entry, even when the state is left before the clip has ended. The
  // flag is set ahead of DeathComplete, so a further OnExit set off by that call would do nothing.
  if (m_completed) return;
  m_completed = true;
  if (Npc* npc = parent()) npc->DeathComplete();
}

}  // namespace game
