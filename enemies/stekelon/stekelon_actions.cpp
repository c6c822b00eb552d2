/*
 * Drives a walking enemy that throws at the hero, as three machine actions sharing variables. The
 * init action writes the throw interval and speed; the walk reads the interval on entry and paces
 * until it runs out; the attack reads the speed when its clip's trigger arrives. Init therefore
 * has to run before the other two, or they see whatever the variables held before. The shield
 * variable is read anew for each clip, so a change shows from the next clip played.
 */
#include "enemies/stekelon/stekelon_actions.h"

#include <cmath>
#include <cstdint>

#include "core/characters/character_sheet.h"
#include "core/contracts/i_quib.h"
#include "core/controllers/base_controller.h"
#include "core/projectiles/projectile.h"
#include "core/projectiles/projectile_generator.h"
#include "enemies/core/npc.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/core/util/random.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/machine.h"
#include "engine/fsm/var_type.h"
#include "presentation/anim/anim.h"

namespace game {
namespace {

constexpr float MIN_LEG_LENGTH = 1.0f;
constexpr float MAX_LEG_LENGTH = 3.0f;
constexpr float MIN_LEG_TIME = 0.5f;
constexpr float MAX_LEG_TIME = 4.0f;

engine::Random& Dice() { return engine::Engine::Current().Service<engine::Random>(); }

}  // namespace

// --- StekelonAction ---

bool StekelonAction::ReachedBoundary() {
  BaseController* c = controller();
  // Without a controller no boundary is ever reported, and legs end by distance or time alone.
  if (c == nullptr) return false;
  const int mask = c->collisionLayerMask();
  // Only the side moved toward counts, so after turning away from a wall on the right, a lingering
  // hitRight does not end the new leg.
  if (m_movingRight) return c->hitRight() || !c->HitBelowRight(mask);
  return c->hitLeft() || !c->HitBelowLeft(mask);
}

std::string StekelonAction::ClipFor(const std::string& clip) {
  const engine::fsm::Variable* shield = Machine().FindVariable(_hasShieldName);
  // The type is checked before the value is read; a variable of another type counts as no shield.
  // With the shield up, "walk" becomes "walkShield".
  const bool up = shield != nullptr && shield->type() == engine::fsm::VarTypeOf<bool>::value && shield->Get<bool>();
  return up ? clip + _shieldSuffix : clip;
}

float StekelonAction::FloatVariable(const char* name) {
  const engine::fsm::Variable* v = Machine().FindVariable(name);
  // A variable of another type, an integer for example, also reads as 0.
  return v != nullptr && v->type() == engine::fsm::VarTypeOf<float>::value ? v->Get<float>() : 0.0f;
}

// --- StekelonInitAction ---

void StekelonInitAction::Fields(engine::FieldSink& f) {
  f.Add("m_throwInterval", m_throwInterval);
  f.Add("m_throwSpeed", m_throwSpeed);
}

void StekelonInitAction::OnEnter() {
  // A variable the machine does not have is skipped, and FloatVariable later gives 0 for it.
  if (engine::fsm::Variable* v = Machine().FindVariable(_throwIntervalName)) v->Set(m_throwInterval.Get());
  if (engine::fsm::Variable* v = Machine().FindVariable(_throwSpeedName)) v->Set(m_throwSpeed.Get());
  Finish();
}

// --- StekelonWalkAction ---

void StekelonWalkAction::Fields(engine::FieldSink& f) {
  f.Add("m_forwardsWalkClipName", m_forwardsWalkClipName);
  f.Add("m_backwardsWalkClipName", m_backwardsWalkClipName);
}

void StekelonWalkAction::OnEnter() {
  Npc* npc = parent();
  const CharacterSheet* sheet = npc != nullptr ? npc->characterSheet() : nullptr;
  // Without a sheet the speed is 0: the enemy stands in place, and its legs still end by time.
  m_speed = sheet != nullptr ? sheet->speed : 0.0f;
  // The direction must be chosen before PlayWalkClip, which reads it to pick the clip.
  m_movingRight = Dice().Value() > 0.5f;
  PlayWalkClip();
  NewLeg();
  // An interval of 0, as when the variable is missing, makes the walk finish on its first update.
  m_totalThrowTime = FloatVariable(_throwIntervalName);
  m_elapsedThrowTime = 0.0f;
}

// Whichever limit is met first ends the leg. At speed 1 with a distance of 2 and a time of 1.5,
// the enemy has gone 1.5 units when the time ends it.
void StekelonWalkAction::NewLeg() {
  m_movementDistance = Dice().Range(MIN_LEG_LENGTH, MAX_LEG_LENGTH);
  m_movementInterval = Dice().Range(MIN_LEG_TIME, MAX_LEG_TIME);
  m_previousXStartingPosition = rootPosition().x;
  m_elapsedMovementTime = 0.0f;
}

void StekelonWalkAction::PlayWalkClip() {
  // Walking left is walking toward a hero on its left.
  IQuib* hero = quib();
  // With the enemy at x 5 and the hero at x 2, the left side is true; moving left makes the right
  // side true as well, so the forwards clip plays, while moving right gives the backwards one. At
  // equal x, moving right counts as toward him. Without a hero the backwards clip is used.
  const bool towardHero = hero != nullptr && (rootPosition().x > hero->quibTransform().Position().x) == !m_movingRight;
  const engine::fsm::FsmString& clip = towardHero ? m_forwardsWalkClipName : m_backwardsWalkClipName;
  if (!clip.IsNone()) PlayAnimation(std::string_view(ClipFor(clip.Get())));
}

void StekelonWalkAction::DoUpdate() {
  FaceThePlayer();
  const float dt = engine::Time::deltaTime();
  m_elapsedMovementTime += dt;
  m_elapsedThrowTime += dt;
  ApplyNormalGravity(1.0f);
  // Time to throw; the rest of the step still runs, so a leg ending in this frame still turns.
  if (m_elapsedThrowTime >= m_totalThrowTime) Finish();
  const float x = rootPosition().x;
  if (std::fabs(x - m_previousXStartingPosition) >= m_movementDistance || m_elapsedMovementTime >= m_movementInterval ||
      ReachedBoundary()) {
    m_movingRight = !m_movingRight;
    NewLeg();
    if (Anim* anim = characterAnimation()) anim->Stop();
    PlayWalkClip();
  }
  // The vertical speed is passed through unchanged, so pacing does not cancel a fall.
  SetVelocity({m_movingRight ? m_speed : -m_speed, velocity().y});
}

// --- StekelonAttackAction ---

void StekelonAttackAction::Fields(engine::FieldSink& f) { f.Add("m_attackAnimationName", m_attackAnimationName); }

void StekelonAttackAction::OnEnter() {
  // Compares squares to spare a root: 49 is 7 times 7.
  if (!WithinSquaredDistanceToPlayer(_squaredThrowRange, false)) {
    Finish();
    return;
  }
  engine::bone::BoneRig* rig = nullptr;
  // The rig on the animation's own object comes first; the search through the enemy's children is
  // the fallback.
  if (Anim* anim = characterAnimation()) rig = anim->sceneObject().GetComponent<engine::bone::BoneRig>();
  if (rig == nullptr && parent() != nullptr) rig = parent()->Object().GetComponentInChildren<engine::bone::BoneRig>();
  auto* fsm = Owner().GetComponent<engine::Fsm>();
  if (rig == nullptr || fsm == nullptr) {
    engine::Log::Error("Can't find bone animation.");
    Finish();
    return;
  }
  // Must run before m_key is assigned, since an earlier handler is removed by the old key.
  Unsubscribe();
  m_key = Machine().GraphName() + "/" + Machine().ActiveStateName() + "/" +
          std::to_string(reinterpret_cast<std::uintptr_t>(this));
  m_attackAnim = engine::Ref<engine::bone::BoneRig>(rig);
  // The handler is in place before the clip starts, so a trigger early in the clip is not missed.
  rig->AddUserTriggerHandler(engine::Ref<engine::Fsm>(fsm), m_key, [this](const std::string& tag) {
    if (tag == _throwTag) Throw();
  });
  if (!m_attackAnimationName.IsNone()) PlayAnimation(std::string_view(ClipFor(m_attackAnimationName.Get())));
}

void StekelonAttackAction::Throw() {
  // Dropping the handler first limits an entry to one throw, even if the clip carries the tag
  // twice.
  Unsubscribe();
  Npc* npc = parent();
  auto* generator = Owner().GetComponent<ProjectileGenerator>();
  IQuib* hero = quib();
  if (npc != nullptr && generator != nullptr) {
    const engine::Vec3 owner = Owner().GetTransform().Position();
    engine::Vec2 direction{};
    // Normalizing leaves the throw speed as the only measure of velocity: an offset of (3, 4)
    // becomes (0.6, 0.8), and a speed of 6 gives (3.6, 4.8). Without a hero the direction stays
    // zero.
    if (hero != nullptr) direction = (hero->quibTransform().Position() - npc->GetTransform().Position()).XY().Normalized();
    // The throw leaves from a point standing at the owner; once the shot is out it belongs beside the
    // enemy, and the point goes with the call so none piles up under the enemy's parent.
    engine::Transform* enemyParent = npc->GetTransform().Parent();
    engine::SceneObject& point =
        engine::SceneObject::Create("StekelonThrowPoint", enemyParent != nullptr ? &enemyParent->Object() : nullptr);
    point.GetTransform().SetPosition(owner);
    Projectile* shot = generator->Throw(npc, direction * FloatVariable(_throwSpeedName), &point.GetTransform());
    // Has to come before the point is destroyed, because a shot still parented to it would go too.
    if (shot != nullptr) shot->GetTransform().SetParent(enemyParent, true);
    engine::DestroyNow(&point);
  }
  // Reached even when nothing could be thrown, so the state does not hang.
  Finish();
}

void StekelonAttackAction::OnExit() { Unsubscribe(); }

void StekelonAttackAction::OnMachineStopped() { Unsubscribe(); }

// Can run repeatedly: once m_attackAnim is cleared, a further call removes nothing.
void StekelonAttackAction::Unsubscribe() {
  engine::bone::BoneRig* rig = m_attackAnim.Get();
  auto* fsm = Owner().GetComponent<engine::Fsm>();
  if (rig != nullptr && fsm != nullptr) rig->RemoveUserTriggerHandler(engine::Ref<engine::Fsm>(fsm), m_key);
  m_attackAnim = {};
}

}  // namespace game
