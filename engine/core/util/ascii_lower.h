#pragma once

#include <string>
#include <string_view>

namespace engine {

/// `text` with A-Z turned to a-z and every other byte (UTF-8 included) left as it is, whatever the locale.
/// Every key matched without regard to case (place, notification, transition and clip names, channel
/// aliases, URL schemes) goes through it, so they all fold alike.
std::string AsciiLower(std::string_view text);

}  // namespace engine
