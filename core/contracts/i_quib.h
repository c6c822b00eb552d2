#pragma once

#include <string_view>

#include "engine/core/math/vec3.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class HitBox;
class ICharacterController;
class IDoodad;
class IHealedEffect;
class InteractiveDoodad;
class MovementController;

/// What the gameplay core needs of the hero before the hero subsystem exists. The hero component
/// implements it; tests use a stub component.
///
/// The hero is also a character (ICharacter, through BaseCharacter). IQuib does not derive from
/// ICharacter: that would give the hero a second level-object base beside its Doodad, and every stub would
/// have to be a whole character. Instead the character members the gameplay core reaches through the hero
/// (`movementController`, `hitBox`, `characterVfx`, `TakeDamage(attacker, amount)`) are repeated here
/// with the same signatures and neutral defaults, so the hero's one override of each serves both
/// contracts (`characterVfx` covariantly: CharacterVFX is an IHealedEffect).
class IQuib {
public:
  virtual ~IQuib() = default;

  /// The hero of the open scenes: searched for when none is remembered, then kept until it is destroyed.
  /// Null outside gameplay.
  static IQuib* instance();

  /// The hero's character controller: his movement controller's controller; may be null. The hero need
  /// not override it.
  virtual ICharacterController* characterController() const;
  /// The hero's transform (particle targets follow it).
  virtual engine::Transform& quibTransform() const = 0;

  // --- the hero as a character (see the class comment) ---
  /// The hero's movement controller; null in stubs without one.
  virtual MovementController* movementController() const { return nullptr; }
  /// The hero's hit box (what an enemy's bone "attack" collider must touch); null in stubs without one.
  virtual HitBox* hitBox() const { return nullptr; }
  /// The hero's effect component (healed effect); null in stubs without one.
  virtual IHealedEffect* characterVfx() const { return nullptr; }
  /// The hero's receiver of his hit box's hits and of enemy contacts: `attacker` (null for none) hurts
  /// him by `amount`. Default: nothing.
  virtual void TakeDamage(IDoodad* attacker, float amount) {
    (void)attacker;
    (void)amount;
  }

  /// The hero takes `amount` damage from a source at `source` (spiky enemies, slams). Default: nothing.
  virtual void TakeDamage(engine::Vec3 source, float amount) {
    (void)source;
    (void)amount;
  }
  /// The hero has the ability `id` ("weapon", ...). Default: none.
  virtual bool HasAbility(std::string_view id) const {
    (void)id;
    return false;
  }
  /// The hero's current evolution level: 1 at the lowest form up to its number of forms (3 for Quib); 0 while
  /// no level is known (this default, or a hero without its stats).
  virtual int level() const { return 0; }
  /// The effect shown on an enemy the hero hits, kept by the hero's combat component; may be null.
  virtual engine::SceneObject* enemyHitEffectTemplate() const { return nullptr; }

  /// Whether the hero's death has started and he is not yet revived. Default: alive.
  virtual bool isDying() const { return false; }
  /// Starts the hero's death (a fall out of the level, a lethal hit). Default: nothing.
  virtual void StartDeath() {}
  /// The hero's one-time set-up, called by the gameplay scene once the level and its camera are ready.
  /// Default: nothing.
  virtual void Init() {}

  /// Makes `doodad` the target of the action button (on), or clears the target when it is `doodad`
  /// (off). Called by interactive level objects each frame as the hero comes in and out of range. The
  /// hero overrides it; the default does nothing, for stubs that have no action button.
  virtual void SetCanInteract(InteractiveDoodad* doodad, bool on) {
    (void)doodad;
    (void)on;
  }
};

}  // namespace game
