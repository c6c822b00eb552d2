/*
 * Writes the rectangle as one line of text, the corner first, then the size.
 */
#include "framework/values/bounds_int.h"

namespace game {

std::string BoundsInt::ToString() const {
  return "BoundInt (x, y): (" + std::to_string(x) + ", " + std::to_string(y) + "), (width, height): (" +
         std::to_string(width) + ", " + std::to_string(height) + ")";
}

}  // namespace game
