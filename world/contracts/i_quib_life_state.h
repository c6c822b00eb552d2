#pragma once

namespace game {

/// Whether the hero is dying, read by the world before it tests his room. The hero contract (IQuib) does
/// not say so yet: until it does, the world asks this interface on the hero's object, and a hero without
/// it counts as alive, the world starting a fall death only once until he is back in a room.
class IQuibLifeState {
public:
  virtual ~IQuibLifeState() = default;
  virtual bool isDying() const = 0;
};

}  // namespace game
