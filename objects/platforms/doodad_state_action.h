#pragma once

#include <vector>

#include "engine/fsm/action.h"
#include "engine/physics/physics_types.h"

namespace engine {
class Collider;
}

namespace game {

/// Base of the level objects' state-machine actions: they run only while the game is not paused (no
/// gameplay manager counts as not paused) and probe the terrain around their object's collider.
class DoodadStateAction : public engine::fsm::Action {
public:
  /// The terrain layer's mask, and how far past the collider's edges the boundary probes reach.
  static constexpr std::uint32_t TERRAIN_MASK = 1024;
  static constexpr float PROBE_LENGTH = 0.1f;

  void OnPrepare() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;

  virtual void DoOnUpdate() {}
  virtual void DoOnFixedUpdate() {}

  static bool gameIsPaused();
  /// The first collider on the machine's object; null without one.
  engine::Collider* collider() const;

  bool HitBoundary();
  bool HitAbove();
  bool HitBelow();
  bool HitLeft();
  bool HitRight();

private:
  /// Whether either ray from the two corners hits terrain other than the object's own collider.
  bool Probe(float x0, float y0, float x1, float y1, float dx, float dy);
  std::vector<engine::RaycastHit> m_hits;
};

}  // namespace game
