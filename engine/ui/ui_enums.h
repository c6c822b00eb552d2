#pragma once

#include <cstdint>

#include "engine/core/math/vec2.h"

namespace engine::ui {

/// Which point of a widget's rectangle sits at its object's position.
enum class Pivot : std::uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The pivot as a fraction of the rectangle from its bottom left: (0, 0) bottom left, (1, 1) top right.
constexpr Vec2 PivotOffset(Pivot pivot) {
  const int i = static_cast<int>(pivot);
  return {float(i % 3) * 0.5f, 1.0f - float(i / 3) * 0.5f};
}

/// The pointer moments a component can act on; the numbers are the ones scene data stores.
enum class Trigger : std::uint8_t { Click = 0, PointerEnters = 1, PointerLeaves = 2, Press = 3, Release = 4, DoubleClick = 5 };

enum class PanelClipping : std::uint8_t { None, Rectangle };
enum class LabelAlignment : std::uint8_t { Left, Center, Right };
enum class LabelOverflow : std::uint8_t { Shrink, Clamp, ResizeFreely, ResizeHeight };
enum class SpriteType : std::uint8_t { Simple, Sliced, Filled };
enum class FillDirection : std::uint8_t { Horizontal, Vertical, Radial360 };
enum class AnchorUpdate : std::uint8_t { OnEnable, OnUpdate };
enum class ButtonState : std::uint8_t { Normal, Hover, Pressed, Disabled };
enum class GridArrangement : std::uint8_t { Horizontal, Vertical };
enum class GridSorting : std::uint8_t { Hierarchy, Alphabetic };

}  // namespace engine::ui
