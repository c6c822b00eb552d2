/*
 * Carries out the single steps of the cave boss's fight. The corner actions share the boss's
 * currentCorner, and the attack counter and its test share attackCountSincePhase2. Actions that
 * take time note their start or target in OnEnter, advance on game time in DoUpdate or
 * OnFixedUpdate, and call End when done. The boss is fetched through caveBoss() at each use
 * instead of being stored.
 */
#include "enemies/bosses/cave/cave_boss_actions.h"

#include <cmath>

#include "core/base/game_time.h"
#include "core/combat/attack_colliders.h"
#include "core/combat/combat_controller.h"
#include "core/combat/health_controller.h"
#include "core/combat/hit_box.h"
#include "core/projectiles/projectile.h"
#include "enemies/actions/shooting/action_templates.h"
#include "enemies/actions/shooting/shoot_projectile_actions.h"
#include "enemies/bosses/cave/cave_boss_stalactite.h"
#include "enemies/bosses/find_child.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/util/random.h"
#include "objects/tiles/dark_remover.h"
#include "objects/tiles/darkness_manager.h"

namespace game {
namespace {

constexpr const char* NO_DARKNESS = "The script is expecting darkness in the room!";

engine::SceneObject* ObjectOf(const engine::fsm::FsmObject& field) { return field.Get().object.Get(); }

/// The corner object of `corner` among the four fields; null for none or an unset field.
engine::SceneObject* CornerObject(CaveBossNpc::Corner corner, const engine::fsm::FsmObject& topLeft,
                                  const engine::fsm::FsmObject& topRight, const engine::fsm::FsmObject& bottomLeft,
                                  const engine::fsm::FsmObject& bottomRight) {
  switch (corner) {
    case CaveBossNpc::Corner::topLeft: return ObjectOf(topLeft);
    case CaveBossNpc::Corner::topRight: return ObjectOf(topRight);
    case CaveBossNpc::Corner::bottomLeft: return ObjectOf(bottomLeft);
    case CaveBossNpc::Corner::bottomRight: return ObjectOf(bottomRight);
    case CaveBossNpc::Corner::none: break;
  }
  return nullptr;
}

/// The bone `name` below the boss, or null after "Can't find NAME.".
engine::SceneObject* FindBone(Npc& boss, const std::string& name) {
  engine::Transform* bone = FindChild(boss.GetTransform(), name);
  if (bone == nullptr) {
    engine::Log::Error("Can't find " + name + ".", &boss.Object());
    return nullptr;
  }
  return &bone->Object();
}

/// Sends `event` when set, as the tests whose event may be left unset do not: they then send nothing.
void SendIfSet(engine::fsm::Action& action, const engine::fsm::FsmEvent& event) {
  if (!event.IsNone()) action.SendEvent(event);
}

}  // namespace

// The wrong-class error is logged once per action object, since callers may ask on every update. A
// missing parent gives null without an error. Finishing the action is left to the caller.
CaveBossNpc* CaveBossAction::caveBoss() {
  Npc* npc = parent();
  auto* boss = dynamic_cast<CaveBossNpc*>(npc);
  if (boss == nullptr && npc != nullptr && !m_reportedWrongParent) {
    m_reportedWrongParent = true;
    engine::Log::Error(Where("parent") + ": " + npc->Name() + " is not a CaveBossNpc.", &npc->Object());
  }
  return boss;
}

// --- the start of the fight ---

void CaveBossInitAction::Fields(engine::FieldSink& f) {
  f.Add("bulbTransformName", bulbTransformName);
  f.Add("bodyTransformName", bodyTransformName);
}

// Both bones are looked up before anything is moved, so a name that is not found leaves the hit
// box, the combat object and the second attack area where they were.
void CaveBossInitAction::OnEnter() {
  Finish();
  CaveBossNpc* boss = caveBoss();
  if (boss == nullptr) return;
  engine::SceneObject* bulb = FindBone(*boss, bulbTransformName.Get());
  if (bulb == nullptr) return;
  engine::SceneObject* bodyBone = FindBone(*boss, bodyTransformName.Get());
  if (bodyBone == nullptr) return;
  bulbTransform = engine::Ref<engine::SceneObject>(bulb);
  bodyTransform = engine::Ref<engine::SceneObject>(bodyBone);
  if (HitBox* box = boss->hitBox()) box->GetTransform().SetParent(&bulb->GetTransform(), false);
  if (CombatController* combat = boss->combatController()) combat->GetTransform().SetParent(&bulb->GetTransform(), false);
  if (AttackCollider* second = boss->additionalAttackCollider.Get())
    second->GetTransform().SetParent(&bodyBone->GetTransform(), false);
  // The state may be entered again; every remover takes one of the overlay's few light holes.
  if (bulb->GetComponent<DarkRemover>() == nullptr) bulb->AddComponent<DarkRemover>();
}

// --- corners ---

void CaveBossRepositionAction::Fields(engine::FieldSink& f) {
  f.Add("speed", speed);
  f.Add("topLeft", topLeft);
  f.Add("topRight", topRight);
  f.Add("bottomLeft", bottomLeft);
  f.Add("bottomRight", bottomRight);
  f.Add("finishedEvent", finishedEvent);
}

// The corner is recorded before the flight begins, so currentCorner names the destination while
// the boss is still on its way. Clearing m_target first keeps a target from an earlier entry from
// steering the boss after an early return.
void CaveBossRepositionAction::OnEnter() {
  m_target = {};
  CaveBossNpc* boss = caveBoss();
  if (boss == nullptr) {
    Finish();
    return;
  }
  // The drawn number is cast straight to the enum, so renumbering Corner changes where the boss
  // can go.
  randomCorner = static_cast<CaveBossNpc::Corner>(engine::Engine::Current().Service<engine::Random>().Range(0, 4));
  boss->currentCorner = randomCorner;
  engine::SceneObject* target = CornerObject(randomCorner, topLeft, topRight, bottomLeft, bottomRight);
  if (target == nullptr) {
    engine::Log::Error(Where(randomCorner == CaveBossNpc::Corner::topLeft    ? "topLeft"
                             : randomCorner == CaveBossNpc::Corner::topRight ? "topRight"
                             : randomCorner == CaveBossNpc::Corner::bottomLeft ? "bottomLeft"
                                                                               : "bottomRight") +
                           ": no corner object.");
    Finish();
    return;
  }
  m_target = engine::Ref<engine::SceneObject>(target);
  engine::Transform& t = boss->GetTransform();
  // The vector points from the corner to the boss, so a positive dot product means the right axis
  // faces away from the corner and is flipped. With the boss at x = 2 and the corner at x = -3 on
  // the same height, away is (1, 0): a right axis of (1, 0) gives 1 and becomes (-1, 0).
  const engine::Vec2 away = (t.Position() - target->GetTransform().Position()).XY().Normalized();
  if (away.x * t.Right().x + away.y * t.Right().y > 0.0f) t.SetRight(-t.Right());
}

void CaveBossRepositionAction::OnFixedUpdate() {
  engine::SceneObject* target = m_target.Get();
  CaveBossNpc* boss = target != nullptr ? caveBoss() : nullptr;
  if (boss == nullptr || IsFinished()) return;
  engine::Transform& t = boss->GetTransform();
  const engine::Vec3 from = t.Position();
  const engine::Vec2 remaining = (target->GetTransform().Position() - from).XY();
  const float left = remaining.Length();
  // The game clock's step: nothing moves while the game is paused or a room fade holds it.
  const float reach = speed.Get() * GameTime::fixedDeltaTime();
  // Compared as lengths: a direction taken of the last sliver left would read as zero and never arrive.
  const bool arrives = reach >= left;
  // At speed 4 and a step of 0.02 s the reach is 0.08: with 1 unit left the boss moves 0.08, with
  // 0.05 left it lands on the corner. When nothing is left, a reach of zero already counts as
  // arriving, which keeps the division away from zero.
  const engine::Vec2 step = arrives ? remaining : remaining * (reach / left);
  t.SetPosition({from.x + step.x, from.y + step.y, from.z});
  if (arrives) End(finishedEvent);
}

void CurrentCornerAction::Fields(engine::FieldSink& f) {
  f.Add("topLeftEvent", topLeftEvent);
  f.Add("topRightEvent", topRightEvent);
  f.Add("bottomLeftEvent", bottomLeftEvent);
  f.Add("bottomRightEvent", bottomRightEvent);
}

void CurrentCornerAction::OnEnter() {
  CaveBossNpc* boss = caveBoss();
  if (boss == nullptr) {
    Finish();
    return;
  }
  switch (boss->currentCorner) {
    case CaveBossNpc::Corner::topLeft: End(topLeftEvent); break;
    case CaveBossNpc::Corner::topRight: End(topRightEvent); break;
    case CaveBossNpc::Corner::bottomLeft: End(bottomLeftEvent); break;
    case CaveBossNpc::Corner::bottomRight: End(bottomRightEvent); break;
    case CaveBossNpc::Corner::none: break;   // waits: the graph has not placed the boss yet
  }
}

void CaveBossStepAction::StepFields(engine::FieldSink& f) {
  f.Add("finishedEvent", finishedEvent);
  f.Add("executeOnEnter", executeOnEnter);
  f.Add("executeOnExit", executeOnExit);
}

// Prepare runs even when the step is not wanted on entering, because OnExit relies on what it
// found. With executeOnExit set, finishedEvent is not sent, so something else has to leave the
// state; with both flags set the step runs twice, on the way in and on the way out.
void CaveBossStepAction::OnEnter() {
  CaveBossNpc* boss = caveBoss();
  if (boss == nullptr) {
    Finish();
    return;
  }
  Prepare(*boss);
  if (!executeOnEnter.Get()) return;
  Step(*boss);
  if (!executeOnExit.Get()) End(finishedEvent);
}

void CaveBossStepAction::OnExit() {
  if (!executeOnExit.Get()) return;
  if (CaveBossNpc* boss = caveBoss()) Step(*boss);
}

void SetCurrentCornerAction::Fields(engine::FieldSink& f) {
  f.Add("corner", corner);
  StepFields(f);
}

void SetCurrentCornerAction::Step(CaveBossNpc& boss) { boss.currentCorner = corner; }

void PopToCurrentCornerAction::Fields(engine::FieldSink& f) {
  f.Add("topLeft", topLeft);
  f.Add("topRight", topRight);
  f.Add("bottomLeft", bottomLeft);
  f.Add("bottomRight", bottomRight);
  StepFields(f);
}

void PopToCurrentCornerAction::Step(CaveBossNpc& boss) {
  engine::SceneObject* corner = CornerObject(boss.currentCorner, topLeft, topRight, bottomLeft, bottomRight);
  if (corner == nullptr) return;
  const engine::Vec3 at = corner->GetTransform().Position();
  // The boss keeps its own z, as it does when flying to a corner.
  boss.GetTransform().SetPosition({at.x, at.y, boss.GetTransform().Position().z});
}

void PopPositionToBodyAction::Fields(engine::FieldSink& f) {
  f.Add("transformName", transformName);
  StepFields(f);
}

void PopPositionToBodyAction::Prepare(CaveBossNpc& boss) {
  body = engine::Ref<engine::SceneObject>(FindBone(boss, transformName.Get()));
}

void PopPositionToBodyAction::Step(CaveBossNpc& boss) {
  engine::SceneObject* bone = body.Get();
  if (bone == nullptr) return;
  engine::Transform& t = boss.GetTransform();
  // Taking off the parent's position alone gives the right local position for a parent without
  // rotation or scale. Bone at (5, 2, 0), parent at (3, 0, 0): local (2, 2, 0).
  const engine::Vec3 above = t.Parent() != nullptr ? t.Parent()->Position() : engine::Vec3{};
  t.SetLocalPosition(bone->GetTransform().Position() - above);
}

// --- the fan ---

void CaveBossFanProjectileAction::Fields(engine::FieldSink& f) {
  f.Add("projectileSpeed", projectileSpeed);
  f.Add("projectileTemplate", projectileTemplate);
  f.Add("projectileCount", projectileCount);
  f.Add("coneAngle", coneAngle);
  f.Add("spawnPointBone", spawnPointBone);
  f.Add("projectileDirectionBone", projectileDirectionBone);
  f.Add("delay", delay);
  f.Add("finishedEvent", finishedEvent);
}

// The bones are found here, but their position and direction are read in Fire, so the shots follow
// the pose after the delay. A bone that is not found does not end the action: the delay still
// runs, and Fire then makes nothing.
void CaveBossFanProjectileAction::OnEnter() {
  startTime = GameTime::gameTime();
  spawnPoint = {};
  projectileDirectionTransform = {};
  CaveBossNpc* boss = caveBoss();
  if (boss == nullptr) {
    Finish();
    return;
  }
  spawnPoint = engine::Ref<engine::SceneObject>(FindBone(*boss, spawnPointBone.Get()));
  projectileDirectionTransform = engine::Ref<engine::SceneObject>(FindBone(*boss, projectileDirectionBone.Get()));
}

void CaveBossFanProjectileAction::DoUpdate() {
  if (IsFinished() || GameTime::gameTime() < startTime + delay.Get()) return;
  if (CaveBossNpc* boss = caveBoss()) Fire(*boss);
  // Sent whether or not Fire made a shot, so a missing bone or template does not hold up the
  // graph.
  End(finishedEvent);
}

void CaveBossFanProjectileAction::Fire(CaveBossNpc& boss) {
  const int count = projectileCount.Get();
  engine::SceneObject* from = spawnPoint.Get();
  engine::SceneObject* aim = projectileDirectionTransform.Get();
  if (count <= 0 || from == nullptr || aim == nullptr) return;
  Projectile* templ = TemplateComponentOf<Projectile>(projectileTemplate.Get());
  if (templ == nullptr) {
    engine::Log::Error(Where("projectileTemplate") + ": no projectile template.");
    return;
  }
  engine::Transform& root = boss.GetTransform();
  // The shots become siblings of the boss, so its later movement does not carry them along.
  engine::SceneObject* holder = root.Parent() != nullptr ? &root.Parent()->Object() : nullptr;
  const engine::Vec2 base = aim->GetTransform().Right().XY();
  const float cone = coneAngle.Get();
  // With 3 shots over 20 degrees the angles are -10, 0 and 10; with 5 they are -10, -5, 0, 5 and
  // 10. A copy that fails leaves its gap in the fan.
  for (int k = 0; k < count; ++k) {
    // One shot flies at the cone's first edge: the spacing cone/(count − 1) would divide by zero.
    const float angle = -cone * 0.5f + (count > 1 ? float(k) * cone / float(count - 1) : 0.0f);
    engine::SceneObject* copy = engine::Instantiate(&templ->Object(), root.Position(), root.Rotation(), holder);
    if (copy == nullptr) continue;
    if (!copy->ActiveSelf()) copy->SetActive(true);
    copy->GetTransform().SetPosition(from->GetTransform().Position());
    if (Projectile* shot = copy->GetComponent<Projectile>())
      shot->Init(&boss, RotateDegrees(base, angle).Normalized() * projectileSpeed.Get());
  }
}

// --- stalactites and darkness ---

void StalactiteFallAction::OnEnter() {
  Finish();
  for (CaveBossStalactite* stalactite : engine::Engine::Current().Scenes().FindComponents<CaveBossStalactite>())
    stalactite->Fall();
}

void SetDarknessAction::Fields(engine::FieldSink& f) {
  f.Add("targetAlpha", targetAlpha);
  f.Add("doFade", doFade);
  f.Add("duration", duration);
  f.Add("finishedEvent", finishedEvent);
}

// Clearing m_fading drops a fade that an earlier entry left half done. Without doFade the action
// ends even when there is no darkness to set.
void SetDarknessAction::OnEnter() {
  m_fading = false;
  DarknessManager* darkness = DarknessManager::instance();
  if (!doFade.Get()) {
    if (darkness == nullptr) {
      engine::Log::Error(NO_DARKNESS);
    } else {
      darkness->SetAlpha(targetAlpha.Get());
    }
    End(finishedEvent);
    return;
  }
  if (darkness == nullptr) {
    engine::Log::Error(NO_DARKNESS);
    return;
  }
  elapsedTime = 0.0f;
  // Alpha per second: from 0.2 to 0.8 over 2 s it is 0.3, so a frame of 0.02 s adds 0.006. With a
  // duration of 0 it goes unused, as the first update already sets the target.
  increment = (targetAlpha.Get() - darkness->alpha()) / duration.Get();
  m_fading = true;
}

void SetDarknessAction::DoUpdate() {
  if (!m_fading) return;
  DarknessManager* darkness = DarknessManager::instance();
  if (darkness == nullptr) return;
  const float dt = GameTime::deltaTime();
  elapsedTime += dt;
  // The last update sets the target itself, so neither rounding in the small steps nor a long last
  // frame shows in the final alpha.
  if (elapsedTime >= duration.Get()) {
    darkness->SetAlpha(targetAlpha.Get());
    m_fading = false;
    End(finishedEvent);
    return;
  }
  darkness->SetAlpha(darkness->alpha() + increment * dt);
}

// --- the tests ---

void CheckCavesBossPhaseAction::Fields(engine::FieldSink& f) {
  f.Add("phase1Event", phase1Event);
  f.Add("phase2Event", phase2Event);
}

void CheckCavesBossPhaseAction::OnEnter() {
  CaveBossNpc* boss = caveBoss();
  HealthController* health = boss != nullptr ? boss->healthController() : nullptr;
  if (health == nullptr) {
    Finish();
    return;
  }
  // With a maximum of 100, a health of 51 gives phase 1 and 50 gives phase 2.
  End(health->currentHealth() > health->maxHealth() * 0.5f ? phase1Event : phase2Event);
}

void IsCaveBossHealthHalvedAction::Fields(engine::FieldSink& f) {
  f.Add("yesEvent", yesEvent);
  f.Add("noEvent", noEvent);
}

void IsCaveBossHealthHalvedAction::OnEnter() {
  CaveBossNpc* boss = caveBoss();
  HealthController* health = boss != nullptr ? boss->healthController() : nullptr;
  if (health == nullptr) {
    Finish();
    return;
  }
  // With a maximum of 100, a health of 50 gives yes, while 51 and 49 both give no.
  End(health->currentHealth() == health->maxHealth() * 0.5f ? yesEvent : noEvent);
}

void IncrementCaveBossAttackCountAction::OnEnter() {
  if (CaveBossNpc* boss = caveBoss()) ++boss->attackCountSincePhase2;
}

void IsCaveBoss3rdAttackAction::Fields(engine::FieldSink& f) {
  f.Add("yesEvent", yesEvent);
  f.Add("noEvent", noEvent);
}

void IsCaveBoss3rdAttackAction::OnEnter() {
  CaveBossNpc* boss = caveBoss();
  if (boss == nullptr) {
    Finish();
    return;
  }
  // Counts 0, 3 and 6 give yes; 1, 2, 4 and 5 give no. The test only reads the count, so whether
  // the increment runs before or after it decides the answer.
  End(boss->attackCountSincePhase2 % 3 == 0 ? yesEvent : noEvent);
}

void AreCaveBossMinionsDeadAction::Fields(engine::FieldSink& f) {
  f.Add("yesEvent", yesEvent);
  f.Add("noEvent", noEvent);
}

// One minion that is not dying settles the answer, so the search stops there. With no minions the
// loop body never runs and yesEvent goes out. The check is made once, on entering.
void AreCaveBossMinionsDeadAction::OnEnter() {
  for (CaveBossMinionNpc* minion : engine::Engine::Current().Scenes().FindComponents<CaveBossMinionNpc>()) {
    if (!minion->isDying()) {
      SendIfSet(*this, noEvent);
      return;
    }
  }
  SendIfSet(*this, yesEvent);
}

}  // namespace game
