#pragma once

namespace engine {
class BoxCollider;
}

namespace game {

/// Something a water ball can harden for a while.
class ISolidifyable {
public:
  virtual ~ISolidifyable() = default;
  /// Hardens and (re)starts the count back to liquid.
  virtual void Solidify() = 0;
  /// Liquid again at once when hard; a running count is left to end on its own.
  virtual void Liquify() = 0;
  virtual bool isSolid() const = 0;
};

/// A body of lava: hardened together with every lava its box overlaps.
class ILava : public ISolidifyable {
public:
  /// The box collider on the lava's object, or null when its collider is of another shape.
  virtual engine::BoxCollider* boxCollider() const = 0;
};

}  // namespace game
