#pragma once

#include <vector>

#include "engine/core/scene/ref.h"
#include "engine/physics/physics_types.h"

namespace game {

class BaseController;
class IPushBlock;

/// Finds the push block directly in front of the hero with his box controller's side probe, reaching
/// `m_distanceToCheck` past its usual reach, on the colliding level objects' layer only. One per hero,
/// made by his movement controller's first set-up.
class PushBlockFinder {
public:
  /// The colliding level objects' layer (16), the only one a push block lies on.
  static constexpr int PUSH_BLOCK_MASK = 0x10000;

  explicit PushBlockFinder(BaseController& controller);

  /// The block of the first hit, in hit order, whose object carries an enabled block component; none
  /// when no hit does (or the controller is gone).
  IPushBlock* GetPushableBlock(bool facingRight) const;
  /// The side probe's hits on the facing side with `extraDistance` more reach, on the block layer.
  std::vector<engine::RaycastHit> GetFrontHits(bool facingRight, float extraDistance) const;

  float m_distanceToCheck = 0.2f;

private:
  engine::Ref<BaseController> m_controller;
};

}  // namespace game
