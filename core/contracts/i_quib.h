#pragma once

#include <string_view>

#include "engine/core/math/vec3.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class ICharacterController;
class IHealedEffect;
class InteractiveDoodad;

/// What the gameplay core needs of the hero before the hero subsystem exists. The hero component
/// implements it; tests use a stub component.
class IQuib {
public:
  virtual ~IQuib() = default;

  /// The hero of the open scenes: searched for when none is remembered, then kept until it is destroyed.
  /// Null outside gameplay.
  static IQuib* instance();

  /// The hero's character controller (its movement controller's controller); may be null.
  virtual ICharacterController* characterController() const = 0;
  /// The hero's transform (particle targets follow it).
  virtual engine::Transform& quibTransform() const = 0;

  /// Makes `doodad` the target of the action button (on), or clears the target when it is `doodad`
  /// (off). Called by interactive level objects each frame as the hero comes in and out of range. The
  /// hero overrides it; the default does nothing, for stubs that have no action button.
  /// The hero's effect component (healed effect); null in stubs without one.
  virtual IHealedEffect* characterVfx() const { return nullptr; }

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
  /// The hero's current evolution level (0 at the lowest form).
  virtual int level() const { return 0; }
  /// The effect shown on an enemy the hero hits, kept by the hero's combat component; may be null.
  virtual engine::SceneObject* enemyHitEffectTemplate() const { return nullptr; }

  virtual void SetCanInteract(InteractiveDoodad* doodad, bool on) {
    (void)doodad;
    (void)on;
  }
};

}  // namespace game
