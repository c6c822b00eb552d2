/*
 * Runs a timed steam blast as a state action. Entering starts the drawn effect and makes the spawn
 * point and the steam column if they are not there yet. Each update then counts game time and
 * writes a sideways velocity for the hero, until the time is up and the finish event ends the
 * action. Exit and machine stop share one routine that halts effect and column and writes a zero
 * push.
 */
#include "enemies/shooters/air_vent_enemy_blow_action.h"

#include "core/base/game_time.h"
#include "core/controllers/base_controller.h"
#include "enemies/actions/shooting/action_templates.h"
#include "enemies/core/npc.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "hero/status_effect_controller.h"
#include "objects/vents/base_steam.h"
#include "presentation/anim/anim.h"

namespace game {
namespace {

/// How hard the steam pushes each form, times his walk speed: the third form stands firm.
float PushFactor(int level) {
  // Any level other than 1 or 2 gets no push, not just level 3.
  switch (level) {
    case 1: return 1.5f;
    case 2: return 1.1f;
    default: return 0.0f;
  }
}

Anim* AnimOf(const engine::fsm::FsmObject& field) {
  engine::SceneObject* o = field.IsNone() ? nullptr : field.Get().object.Get();
  return o != nullptr ? o->GetComponent<Anim>() : nullptr;
}

// Every write uses the same key, so the zero from StopBlowing reaches the same entry as the push
// from DoUpdate. Without a hero or his effect controller nothing is written.
void SetHeroPush(engine::Vec2 push) {
  Quib* hero = Quib::instance();
  StatusEffectController* effects = hero != nullptr ? hero->statusEffectController() : nullptr;
  if (effects != nullptr) effects->SetAdditionalVelocity(AirVentEnemyBlowAction::_airVentAddVeloKey, push);
}

}  // namespace

void AirVentEnemyBlowAction::Fields(engine::FieldSink& f) {
  f.Add("m_steamEffect1", m_steamEffect1);
  f.Add("m_steamColliderTemplate", m_steamColliderTemplate);
  f.Add("m_steamTemplate", m_steamTemplate);
  f.Add("spawnPointOrigin", spawnPointOrigin);
  f.Add("finishEvent", finishEvent);
}

void AirVentEnemyBlowAction::OnEnter() {
  m_elapsedTime = 0.0f;
  if (Anim* effect = AnimOf(m_steamEffect1)) effect->Play();
  Npc* npc = parent();
  BaseController* box = controller();
  // Leaving here skips only the column: the timer is already back at zero, so DoUpdate still
  // counts up to the finish event.
  if (npc == nullptr || box == nullptr) return;
  const engine::Vec3 right = npc->GetTransform().Right();
  // An object given in the graph takes over on every entry; a point of the action's own is made
  // only when there is none to use.
  if (engine::SceneObject* given = spawnPointOrigin.IsNone() ? nullptr : spawnPointOrigin.Get().object.Get()) {
    m_spawnPoint = engine::Ref<engine::SceneObject>(given);
  }
  if (m_spawnPoint.Get() == nullptr) {
    engine::SceneObject& point = engine::SceneObject::Create(SPAWN_POINT_NAME, &box->Object());
    engine::Vec3 at = box->GetTransform().Position();
    at.z = 0.0f;
    // Half the width plus a small gap puts the point just outside the front: a controller 2 wide
    // gets it 1.501 along its right axis.
    point.GetTransform().SetPosition(at + right * (box->width() * 0.5f + 0.501f));
    point.GetTransform().SetLocalRotation(engine::Quat::Identity());
    m_spawnPoint = engine::Ref<engine::SceneObject>(&point);
  }
  if (m_steamInstance.Get() == nullptr) {
    engine::SceneObject* templ = m_steamColliderTemplate.IsNone() ? nullptr : TemplateRootOf(m_steamColliderTemplate.Get());
    if (templ == nullptr || templ->GetComponent<BaseSteam>() == nullptr) {
      engine::Log::Error(Where("m_steamColliderTemplate") + ": no steam column template (a template whose root has a BaseSteam)");
      return;
    }
    const engine::Transform& at = m_spawnPoint->GetTransform();
    engine::SceneObject* copy = engine::Instantiate(templ, at.Position(), at.Rotation(), m_spawnPoint.Get());
    if (copy == nullptr) return;
    copy->SetActive(true);
    m_steamInstance = engine::Ref<BaseSteam>(copy->GetComponent<BaseSteam>());
  }
  if (BaseSteam* steam = m_steamInstance.Get()) {
    // The direction is passed on every blow, so a kept column takes the facing the vent has on
    // this entry.
    steam->Init(right.XY(), nullptr);
    steam->SetIsRunning(true);
  }
}

void AirVentEnemyBlowAction::DoUpdate() {
  m_elapsedTime += GameTime::deltaTime();
  // The return keeps the push below from being written after End, which could undo the clearing
  // done on exit.
  if (m_elapsedTime >= _duration) {
    End(finishEvent);
    return;
  }
  // Written every frame, as zero too, so a push from an earlier frame never lingers.
  SetHeroPush({Push(), 0.0f});
}

float AirVentEnemyBlowAction::Push() {
  const BaseSteam* steam = m_steamInstance.Get();
  Quib* hero = Quib::instance();
  Npc* npc = parent();
  if (steam == nullptr || hero == nullptr || npc == nullptr || !steam->isTriggeringQuib()) return 0.0f;
  const QuibMovementController* movement = hero->quibMovementController();
  const float speed = movement != nullptr ? movement->movementSpeed() : 0.0f;
  // With a walk speed of 4 the first form gets 6 and the second 4.4, negated when the vent's right
  // axis points to negative x.
  const float push = PushFactor(hero->level()) * speed;
  return npc->GetTransform().Right().x < 0.0f ? -push : push;
}

void AirVentEnemyBlowAction::OnExit() { StopBlowing(); }

void AirVentEnemyBlowAction::OnMachineStopped() { StopBlowing(); }

// This also runs after an entry that gave up early, so effect and column are each tested before
// they are stopped.
void AirVentEnemyBlowAction::StopBlowing() {
  if (Anim* effect = AnimOf(m_steamEffect1)) effect->Stop();
  if (BaseSteam* steam = m_steamInstance.Get()) steam->SetIsRunning(false);
  SetHeroPush({});
}

}  // namespace game
