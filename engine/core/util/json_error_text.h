#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Where a JSON parse of `text` stopped, as a person finds it: "line 3, column 5" (both from 1).
/// `errorByte` is nlohmann's parse_error::byte: the 1-based offset just past the offending character
/// (0 for the start); an offset past the end stops at the end. Every JSON reader reports its parse
/// errors through this and JsonErrorReason, so they all point at the same place.
std::string JsonErrorPlace(std::string_view text, std::size_t errorByte);

/// nlohmann's parse-error message without its "[json.exception.parse_error.101] parse error at line 1,
/// column 2: " preamble, since the place is reported our way. A number too large for a double is refused
/// as out_of_range with only a tag ("[json.exception.out_of_range.406] number overflow parsing '1e400'"),
/// which is dropped; any other message is kept whole.
std::string JsonErrorReason(const std::string& what);

}  // namespace engine
