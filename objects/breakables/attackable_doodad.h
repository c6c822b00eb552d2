#pragma once

#include <vector>

#include "engine/core/scene/ref.h"
#include "objects/breakables/attack_detecter_doodad.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class OvAnim;

/// A breakable that reacts to the hero's first hit (or to each hit, when it may be hit many times):
/// it switches off the objects it lists and does its own thing. When it goes, its attacked effect stays
/// behind in the world, plays, and is cleared away 10 s later.
class AttackableDoodad : public AttackDetecterDoodad {
public:
  /// How long the attacked effect outlives its object.
  static constexpr float ATTACKED_EFFECT_SECONDS = 10.0f;

  void Fields(engine::FieldSink& f);

  void OnAttacked(IDoodad* attacker, float damage) override;
  /// The kind's reaction to an accepted hit.
  virtual void OnAttackedByQuib() = 0;
  virtual bool hittableMultipleTimes() const { return false; }

  OvAnim* attackedEffect() const { return m_attackedEffect.Get(); }
  bool hasBeenHit() const { return m_hasBeenHit; }

  engine::Ref<OvAnim> m_attackedEffect;   // optional; a child of the object
  std::vector<engine::Ref<engine::SceneObject>> m_objectsDisabledOnAttack;

protected:
  /// Leaves the attacked effect playing in the world and destroys the object. The effect is let go
  /// first: a destroyed object takes every child along, even one detached while it is going.
  void DestroySelf();

private:
  bool m_hasBeenHit = false;
};

}  // namespace game
