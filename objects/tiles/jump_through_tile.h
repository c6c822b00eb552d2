#pragma once

#include "core/doodads/doodad.h"
#include "hero/i_jump_through_tile.h"

namespace game {

class Quib;

/// A one-way platform: solid for the hero only while it lies wholly below his feet and he overlaps it
/// sideways, so he jumps up through it, walks into it from the side and drops through it on Down. It
/// switches its object between the layer that blocks the hero and the one that lets him pass each
/// physics step; its collider must be on the object that carries this component, where the hero's
/// drop looks for it.
class JumpThroughTile final : public Doodad, public IJumpThroughTile {
public:
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;

  bool shouldBlockQuib() const;
  /// The tile lies wholly to the right, or wholly to the left, of the hero.
  bool rightOfQuib() const;
  bool leftOfQuib() const;
  /// The tile's top is below the hero's feet.
  bool belowQuib() const;
  static Quib* quib();
};

}  // namespace game
