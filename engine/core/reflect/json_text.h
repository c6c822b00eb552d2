#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class FieldReadContext;

/// A JSON value as error lines quote it: `"fast"`, `[1, 2]`, `{"ref": 3}`; long values are cut short.
std::string JsonSnippet(const nlohmann::json& value);

/// Parses `text`. Invalid JSON is reported through `ctx` as "invalid JSON at line L, column C: <what>"
/// and gives nothing.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, FieldReadContext& ctx);
/// The same, logging "<source>: invalid JSON at line L, column C: <what>" as an error.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string_view source);

}  // namespace engine
