#pragma once

#include "core/contracts/i_character.h"
#include "core/doodads/doodad.h"

namespace game {

/// Base of the hero and of every enemy: a level object that is a character. Its transform and scene
/// object are its component's; everything else is the hero's or the enemy base's to supply. Crush
/// detectors end the character found on their object or an ancestor through StartDeath.
class BaseCharacter : public Doodad, public ICharacter {
public:
  engine::Transform& transform() const override { return GetTransform(); }
  engine::SceneObject& sceneObject() override { return Object(); }

  MovementController* movementController() const override = 0;
  CharacterSheet* characterSheet() const override = 0;
  HealthController* healthController() const override = 0;
  HitBox* hitBox() const override = 0;
  CharacterVFX* characterVfx() const override = 0;
  Anim* characterAnimation() const override = 0;
  void StartDeath() override = 0;
  void TakeDamage(IDoodad* source, float damage) override = 0;
  void DeathComplete() override = 0;
  void Exit() override = 0;
};

}  // namespace game
