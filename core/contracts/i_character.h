#pragma once

namespace engine {
class Transform;
}

namespace game {

class Anim;
class CharacterVFX;
class HealthController;
class HitBox;
class IDoodad;
class MovementController;
struct CharacterSheet;

/// What the hero and every enemy are to the rest of the game: a level object with a movement
/// controller, a stat record, health, a hit box, an effect component and an animation, that can be hurt,
/// die and leave. BaseCharacter is its base; the hero and the enemy base implement the members.
/// Accessors may answer null while a character is being built or torn down; callers check.
///
/// Every character is also a level object, through BaseCharacter's Doodad. ICharacter does not derive
/// from IDoodad itself: a second IDoodad base would give one character two level-object identities, and
/// hit boxes tell a self-hit by comparing them. Reach the level object with a dynamic_cast to IDoodad.
class ICharacter {
public:
  virtual ~ICharacter() = default;

  /// The movement controller that owns the character's state machine.
  virtual MovementController* movementController() const = 0;
  /// The stat record (an enemy's row of the stat table, the hero's own); hit boxes read `spikey`.
  virtual CharacterSheet* characterSheet() const = 0;
  virtual HealthController* healthController() const = 0;
  /// The box that receives the character's hits (an enemy's bone "attack" colliders look for the hero's).
  virtual HitBox* hitBox() const = 0;
  /// The effect component (blood, death, healed, ...).
  virtual CharacterVFX* characterVfx() const = 0;
  virtual engine::Transform& transform() const = 0;
  /// The character's animation facade.
  virtual Anim* characterAnimation() const = 0;
  /// The character takes `damage` from `source` (null for no attacker).
  virtual void TakeDamage(IDoodad* source, float damage) = 0;
  /// Starts dying (health gone, crushed by terrain). Repeated calls while dying are the character's to
  /// ignore: crush detectors call it on every contact report.
  virtual void StartDeath() = 0;
  /// The death sequence has ended (the movement controller forwards it from the death action).
  virtual void DeathComplete() = 0;
  /// The character leaves (room left, returned to the pool).
  virtual void Exit() = 0;
};

}  // namespace game
