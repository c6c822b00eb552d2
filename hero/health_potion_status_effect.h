#pragma once

#include <string>

#include "hero/status_effect.h"

namespace game {

class EnemyDiedEvent;

/// While it runs, every enemy death heals the character by 1 % of its maximum health, at least 1 and
/// rounded up to a whole point.
///
/// Nothing in the game creates one yet (see StatusEffect).
class HealthPotionStatusEffect final : public StatusEffect {
public:
  using StatusEffect::StatusEffect;

  /// The share of the maximum health one enemy death heals.
  static constexpr float HEAL_MULTIPLIER = 0.01f;

  std::string buffIconId() const override { return "healthPotion"; }

  /// max(1, ceil(`maxHealth` x 1 %)).
  static float HealAmount(float maxHealth);

protected:
  void OnEnter() override;
  void OnExit() override;

private:
  void HandleEnemyDied(const EnemyDiedEvent& e);
};

}  // namespace game
