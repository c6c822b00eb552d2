#pragma once

#include "core/doodads/character_controller_hit_doodad.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class HitBox;

/// A level object the hero breaks by hitting it. It owns a hit box and passes on only the hits that are
/// the hero's: his own strikes, his shots, and hits nobody is credited with (a scripted slam). Enemies'
/// hits and shots never break anything.
class AttackDetecterDoodad : public CharacterControllerHitDoodad {
public:
  void Fields(engine::FieldSink& f);

  /// The base, then the hit box armed with this object as its owner and listened to once, however often
  /// a pooled object is initialised again.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void OnDestroy() override;

  /// A hit the filter let through.
  virtual void OnAttacked(IDoodad* attacker, float damage) = 0;

  /// Whether a hit from `attacker` is the hero's: none, the hero himself, or a projectile he shot.
  static bool IsQuibsHit(IDoodad* attacker);

  HitBox* hitBox() const { return m_hitBox.Get(); }

  engine::Ref<HitBox> m_hitBox;

private:
  void HandleGotHit(IDoodad* attacker, float damage);
};

}  // namespace game
