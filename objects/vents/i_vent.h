#pragma once

namespace game {

/// Marks the level objects that blow steam or bubbles.
class IVent {
public:
  virtual ~IVent() = default;
};

}  // namespace game
