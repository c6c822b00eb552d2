#pragma once

#include "objects/vents/base_steam.h"

namespace game {

/// A column along one of the four axis directions, the nearest to the direction its vent gives it. The
/// near end sits at the spawn point; the far end is the end in the blowing direction.
class RotatableSteam : public BaseSteam {
public:
  enum class Direction { Left = 0, Right = 1, Up = 2, Down = 3 };

  /// Right or Left when |x| > |y|; else Down for y < 0 and Up otherwise (an exact diagonal is vertical).
  static Direction DetermineAxisDirection(engine::Vec2 direction);
  Direction axisDirection() const { return DetermineAxisDirection(m_direction); }

  void Resize() override;
  void ClampFarBounds(engine::Vec2 farEndPoint) override;

protected:
  void ResetBounds() override;

private:
  /// The unit vector of the axis direction.
  engine::Vec2 axisVector() const;
};

}  // namespace game
