#pragma once

namespace game {

/// The part of a character's effect component that health reaches: the healed effect. The character
/// effect component implements it; the hero's is reached through IQuib::characterVfx.
class IHealedEffect {
public:
  virtual ~IHealedEffect() = default;
  /// Health was added; shows the healed effect (skipped while a pause holds the hero).
  virtual void Healed() = 0;
};

}  // namespace game
