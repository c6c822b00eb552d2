#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// One credit per line: split at every CR LF pair and at every lone LF. Blank lines stay, as empty
/// credits that leave a gap on screen.
std::vector<std::string> SplitCreditLines(std::string_view text);

}  // namespace game
