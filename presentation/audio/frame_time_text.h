#pragma once

#include <string>

namespace game {

/// "[" + the engine's frame time + "]": the prefix of the presentation layer's log lines.
std::string FrameTimeText();

}  // namespace game
