#pragma once

#include <vector>

#include "enemies/core/npc_action.h"
#include "engine/core/scene/ref.h"
#include "engine/fsm/value.h"

namespace engine {
class FieldSink;
}

namespace game {

class OrbitingProjectile;

// The Dark Queen: an ordinary enemy whose fight lives in her graph. She surrounds herself with rings of
// orbiting projectiles (each ring tagged "orbitingRing" + its number by the orbiting action of her graph)
// and shatters them; her phases follow fixed losses of health, and her last form is hurt only by the
// hero's devolution blast.

/// The tag of ring `ring`: "orbitingRing" followed by the number in decimal.
std::string DarkQueenRingTag(int ring);
/// The orbiting projectiles among the active descendants of `queen`'s object, held by Ref so one that is
/// destroyed later reads as gone. None without a queen.
std::vector<engine::Ref<OrbitingProjectile>> DarkQueenOrbs(Npc* queen);
/// `ref`'s projectile while it is still in her fight: not destroyed, not handed back to the pool (which
/// keeps the object alive but inactive, perhaps for another shooter) and still below `queen`; else null.
OrbitingProjectile* DarkQueenOrbStillThere(const engine::Ref<OrbitingProjectile>& ref, Npc* queen);

/// Sends "hasOrbs" when the queen has any orbiting projectile; otherwise finishes.
class CheckForOrbitingProjectiles final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// Her last form: her hit box takes the devolution blast and nothing else, and her bone animation draws
/// `m_toMaterial` wherever it drew `m_fromMaterial` (also where it draws a private copy of it, left by a
/// blink or a glow); finishes. The materials are asset paths of bone material files.
class DarkQueenChangeForms final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmObject m_fromMaterial;
  engine::fsm::FsmObject m_toMaterial;
};

/// With h her health and m her maximum, the first that holds: h > m − 3 phase 1 again, h = m − 3 the
/// start of phase 2, h > m − 9 phase 2 again, h = m − 9 the start of phase 3, else phase 3 again. The
/// starts are the exact values, so a hit that jumps over one skips that start. Sends the event, or
/// finishes when it is unset.
class DarkQueenPhaseCheck final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmEvent phase1RepeatedEvent;
  engine::fsm::FsmEvent phase2RepeatedEvent;
  engine::fsm::FsmEvent phase3RepeatedEvent;
  engine::fsm::FsmEvent startPhase2Event;
  engine::fsm::FsmEvent startPhase3Event;
};

/// Finishes on the first frame step at which the hero's controller has ground below, so an attack aimed
/// at him is not wasted on a jump.
class WaitForQuibGrounded final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void DoUpdate() override;
};

}  // namespace game
