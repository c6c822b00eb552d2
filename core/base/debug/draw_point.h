#pragma once

#include "engine/core/math/vec3.h"

namespace game {

/// A red cross (two lines 0.1 either side on x and y) at a world point for `seconds`, for seeing where a
/// probe or a contact struck. Shown only in runs started with --debug-lines; otherwise it costs nothing.
void DrawPoint(engine::Vec3 position, float seconds);

}  // namespace game
