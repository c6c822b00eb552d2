#pragma once

#include <string>
#include <string_view>

namespace game {

/// The id under which a level object remembers itself: name + "(" + x + ", " + y + ")", each coordinate
/// in fixed point with two decimals and a point whatever the locale. A value that rounds to zero is
/// written "0.00", never "-0.00", so objects whose positions agree to two decimals share an id. Every
/// place that makes a level-object id goes through this one function.
std::string MakeDoodadId(std::string_view name, float x, float y);

}  // namespace game
