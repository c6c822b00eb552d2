/*
 * Provides a character for tests that need one but not its real behaviour: its parts are plain
 * pointers the test fills in, and its calls are counted or recorded. The parts are null until set,
 * and the stub owns none of them.
 */
#pragma once

#include <vector>

#include "core/characters/base_character.h"

namespace game::test {

/// A character whose pieces are whatever the test hands it; it records deaths and the damage it takes.
struct StubCharacter : BaseCharacter {
  MovementController* movementController() const override { return movement; }
  CharacterSheet* characterSheet() const override { return sheet; }
  HealthController* healthController() const override { return health; }
  HitBox* hitBox() const override { return box; }
  CharacterVFX* characterVfx() const override { return vfx; }
  Anim* characterAnimation() const override { return animation; }
  void StartDeath() override { ++deaths; }
  // Nothing is passed on to health, even when it is set, so a test sees the raw damage.
  void TakeDamage(IDoodad* source, float damage) override { hits.push_back({source, damage}); }
  void DeathComplete() override { ++deathsCompleted; }
  void Exit() override { ++exits; }

  struct Hit {
    // Not owned: it dangles if the source is destroyed before the test reads it.
    IDoodad* source;
    float damage;
  };
  MovementController* movement = nullptr;
  CharacterSheet* sheet = nullptr;
  HealthController* health = nullptr;
  HitBox* box = nullptr;
  CharacterVFX* vfx = nullptr;
  Anim* animation = nullptr;
  int deaths = 0;
  int deathsCompleted = 0;
  int exits = 0;
  std::vector<Hit> hits;
};

}  // namespace game::test
