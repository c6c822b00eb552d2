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

/// Shatters the queen's rings from the outermost (`numRings`) inward. Each ring waits `interval` seconds,
/// then its projectiles freeze where they are for `ringStopDelay`, then all fly straight away from her at
/// their orbit speed with `m_fireSfx`. A ring with no projectile ends the shatter, and so does the last
/// ring (at once with `numRings` 0).
class DarkQueenOrbitingRingShatterAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmFloat interval{1.0f};
  engine::fsm::FsmFloat ringStopDelay{0.5f};
  engine::fsm::FsmInt numRings{2};
  engine::fsm::FsmObject m_fireSfx;

  float ringStopTime = 0.0f;
  float intervalTime = 0.0f;
  int currentRing = 0;
  bool ringStopped = false;
  std::vector<engine::Ref<OrbitingProjectile>> orbs;   // the stopped ring's projectiles
};

/// The queen stands still and her orbiting projectiles freeze (their scale oscillation off); every
/// `m_fireInterval` seconds the next one flies at the hero at its launch speed with `m_fireSfx`, grows to
/// four times unit scale in a quarter second and leaves her for her parent. One destroyed before its turn
/// still takes its turn. The action finishes 1.5 s after the last launch, or at once with none.
class OrbitingProjectileShatterAction final : public NpcAction {
public:
  static constexpr float _finishDelay = 1.5f;
  static constexpr float _growSeconds = 0.25f;
  static constexpr float _grownScale = 4.0f;

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmFloat m_fireInterval{0.3f};
  engine::fsm::FsmObject m_fireSfx;

  float currentTime = 0.0f;
  int projectileIndex = 0;
  std::vector<engine::Ref<OrbitingProjectile>> m_projectiles;
  float m_delay = _finishDelay;

private:
  void Launch(OrbitingProjectile& orb);
};

}  // namespace game
