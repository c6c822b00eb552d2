#pragma once

#include <string>

namespace game {

/// "{" + the real time since start + "}": the prefix of the gameplay core's diagnostic log lines.
std::string RealTimeText();

}  // namespace game
