#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::settings_detail {

/// The whole file as text; nullopt (and `error` set to the reason) when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string& error);

/// Parses JSON into `out` without throwing; on failure returns false and sets `error` to
/// "invalid JSON at line L, column C: <what the parser says>".
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);

/// The JSON type of a value in plain words, for error messages: "a string", "an array", "null", ...
std::string Describe(const nlohmann::json& value);

}  // namespace engine::settings_detail
