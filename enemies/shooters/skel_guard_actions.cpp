/*
 * Lets a guard check that a row of fire pillars can start, then raise one and wait for it. The
 * check adds a ground probe to the inherited raycast. The attack copies the template under the
 * active room, turns the copy to the guard's facing, listens for its AttackFinished and starts it;
 * that event ends the action. The link to the row is cut on finish, exit and machine stop alike.
 */
#include "enemies/shooters/skel_guard_actions.h"

#include <cstdint>

#include "enemies/actions/shooting/action_templates.h"
#include "enemies/core/npc.h"
#include "enemies/shooters/fire_pillar_attack.h"
#include "enemies/shooters/room_transform.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/physics.h"

namespace game {
namespace {

constexpr std::uint32_t TERRAIN_MASK = 1u << 10;
constexpr float GROUND_PROBE = 0.2f;

engine::SceneObject* ObjectOf(const engine::fsm::FsmObject& field) {
  return field.IsNone() ? nullptr : field.Get().object.Get();
}

}  // namespace

void SkelGuardCanSpawnFirePillarAction::Fields(engine::FieldSink& f) {
  QuibRaycastWithHeightAction::Fields(f);
  f.Add("firePillarSpawnPoint", firePillarSpawnPoint);
}

bool SkelGuardCanSpawnFirePillarAction::IsRaycastSuccessful() {
  if (!QuibRaycastWithHeightAction::IsRaycastSuccessful()) return false;
  engine::SceneObject* point = ObjectOf(firePillarSpawnPoint);
  if (point == nullptr) return false;
  // The ray goes straight down for 0.2 units: from a point at y 1.0, terrain has to be met by y
  // 0.8.
  return engine::Physics::Raycast(point->GetTransform().Position(), engine::Vec3{0, -1, 0}, GROUND_PROBE, TERRAIN_MASK);
}

void SkelGuardAttackAction::Fields(engine::FieldSink& f) {
  f.Add("firePillarTemplate", firePillarTemplate);
  f.Add("spawnPointOrigin", spawnPointOrigin);
  f.Add("finishEvent", finishEvent);
}

void SkelGuardAttackAction::OnEnter() {
  // Cuts the link to a row from an earlier entry before firePillarInstance is replaced.
  Unsubscribe();
  engine::SceneObject* templ = firePillarTemplate.IsNone() ? nullptr : TemplateRootOf(firePillarTemplate.Get());
  engine::SceneObject* origin = ObjectOf(spawnPointOrigin);
  Npc* guard = parent();
  // The template is checked for its component before anything is copied, so a wrong template
  // leaves no stray object in the room.
  if (templ == nullptr || templ->GetComponent<FirePillarAttack>() == nullptr || origin == nullptr || guard == nullptr) {
    engine::Log::Error(Where(templ == nullptr || templ->GetComponent<FirePillarAttack>() == nullptr ? "firePillarTemplate"
                                                                                                   : "spawnPointOrigin") +
                       ": no fire-pillar row to raise");
    // Failures also end with finishEvent, so the machine moves on as it does after a finished row.
    End(finishEvent);
    return;
  }
  engine::Transform* room = ActiveRoomTransform();
  engine::SceneObject* copy = engine::Instantiate(templ, origin->GetTransform().Position(), engine::Quat::Identity(),
                                                  room != nullptr ? &room->Object() : nullptr);
  FirePillarAttack* row = copy != nullptr ? copy->GetComponent<FirePillarAttack>() : nullptr;
  if (row == nullptr) {
    End(finishEvent);
    return;
  }
  copy->GetTransform().SetRight(guard->GetTransform().Right());
  copy->SetActive(true);
  firePillarInstance = engine::Ref<FirePillarAttack>(row);
  // Subscribing comes before StartAttack, so a row that finishes within that call is still heard.
  row->AttackFinished.Add(*this, &SkelGuardAttackAction::OnAttackFinished);
  row->StartAttack();
}

void SkelGuardAttackAction::OnAttackFinished() {
  Unsubscribe();
  End(finishEvent);
}

void SkelGuardAttackAction::OnExit() { Unsubscribe(); }

void SkelGuardAttackAction::OnMachineStopped() { Unsubscribe(); }

// Cuts only the notification; the row itself is left to run. With no row held it does nothing, so
// the exit that follows a finish can call it again.
void SkelGuardAttackAction::Unsubscribe() {
  if (FirePillarAttack* row = firePillarInstance.Get()) row->AttackFinished.Remove(*this, &SkelGuardAttackAction::OnAttackFinished);
  firePillarInstance = {};
}

}  // namespace game
