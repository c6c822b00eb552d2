#pragma once

#include <functional>

#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/fsm/value.h"

namespace engine::bone {
class BoneRig;
}

namespace game {

class NpcAction;
class Npc;
class Projectile;
class ShotTrigger;

// What the Bombee's and the Muckshroom's volleys share: the beat, the rig whose trigger times a shot, the
// attack clip and the shot itself.

/// Adds this frame's time to `elapsed`; once it reaches `between` that time is taken off (a long frame's
/// surplus carries into the next attack) and an attack is due.
bool VolleyAttackDue(float& elapsed, float between);

/// The first rig on the enemy of `action` or below it, holding `fire` on its user trigger `tag` through
/// `trigger`, keyed by the action's graph, state and slot. Without a rig or a machine it logs "Can't find
/// bone animation." and holds nothing.
engine::bone::BoneRig* HoldVolleyTrigger(NpcAction& action, ShotTrigger& trigger, const engine::fsm::FsmString& tag,
                                         std::function<void()> fire);

/// Plays "attack" (with "idle" queued behind it when `queueIdle`); the shot leaves at once when there is
/// neither a tag nor a rig, else it waits for the rig's trigger.
void StartVolleyAttack(NpcAction& action, bool queueIdle, const engine::fsm::FsmString& tag, bool hasRig,
                       ShotTrigger& trigger, const std::function<void()>& fire);

/// A new shot of `templ` at `start` with z 0 and no rotation, marked as the template's (so it joins that
/// pool when done), switched on and launched by `shooter` at `velocity`; null when the copy has no shot.
Projectile* LaunchVolleyShot(Projectile& templ, engine::Vec3 start, Npc& shooter, engine::Vec2 velocity);

}  // namespace game
