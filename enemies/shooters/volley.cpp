/*
 * Holds the steps that volley attacks share: keeping the beat, subscribing to the rig, starting an
 * attack and launching one shot. An action calls HoldVolleyTrigger on entry, then VolleyAttackDue
 * each update, and StartVolleyAttack when that returns true; its callback launches the shots.
 */
#include "enemies/shooters/volley.h"

#include <cstdint>
#include <string>

#include "core/projectiles/projectile.h"
#include "enemies/core/npc.h"
#include "enemies/core/npc_action.h"
#include "enemies/shooters/shot_trigger.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/time/time.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/machine.h"
#include "presentation/anim/anim.h"

namespace game {

bool VolleyAttackDue(float& elapsed, float between) {
  elapsed += engine::Time::deltaTime();
  if (elapsed < between) return false;
  // With an interval of 2.0, 1.9 elapsed and a frame of 0.3, the total of 2.2 makes an attack due
  // and 0.2 stays. One call reports at most one attack, so a larger surplus is worked off over the
  // following updates.
  elapsed -= between;
  return true;
}

engine::bone::BoneRig* HoldVolleyTrigger(NpcAction& action, ShotTrigger& trigger, const engine::fsm::FsmString& tag,
                                         std::function<void()> fire) {
  Npc* npc = action.parent();
  engine::bone::BoneRig* rig = npc != nullptr ? npc->Object().GetComponentInChildren<engine::bone::BoneRig>() : nullptr;
  auto* fsm = action.Owner().GetComponent<engine::Fsm>();
  // A missing npc leaves rig null, so this check also covers the use of *npc below.
  if (rig == nullptr || fsm == nullptr) {
    engine::Log::Error("Can't find bone animation.");
    return rig;
  }
  // The action's address keeps the keys of two actions in the same state apart.
  const std::string key = action.Machine().GraphName() + "/" + action.Machine().ActiveStateName() + "/" +
                          std::to_string(reinterpret_cast<std::uintptr_t>(&action));
  trigger.Hold(*rig, *fsm, *npc, key, tag.IsNone() ? std::string() : tag.Get(), std::move(fire));
  return rig;
}

void StartVolleyAttack(NpcAction& action, bool queueIdle, const engine::fsm::FsmString& tag, bool hasRig,
                       ShotTrigger& trigger, const std::function<void()>& fire) {
  if (Anim* anim = action.characterAnimation()) {
    anim->Play("attack");
    if (queueIdle) anim->Queue("idle");
  }
  const bool untagged = tag.IsNone() || tag.Get().empty();
  if (untagged && !hasRig) {
    fire();
    return;
  }
  trigger.AddPending();
}

Projectile* LaunchVolleyShot(Projectile& templ, engine::Vec3 start, Npc& shooter, engine::Vec2 velocity) {
  start.z = 0.0f;
  engine::SceneObject* copy = engine::Instantiate(&templ.Object(), start, engine::Quat::Identity());
  Projectile* shot = copy != nullptr ? copy->GetComponent<Projectile>() : nullptr;
  if (shot == nullptr) return nullptr;
  shot->SetTemplateType(&templ);
  copy->SetActive(true);
  shot->Init(&shooter, velocity);
  return shot;
}

}  // namespace game
