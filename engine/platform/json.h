#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

/// JSON for the game's files (save slots, text assets, tables), over nlohmann-json's ordered
/// objects so that member order survives a read and a write. Nothing here throws: invalid text,
/// a missing file or a member of the wrong type logs one error naming the source and the key (or
/// the line and column) and gives a neutral value, and the caller decides what to do.
namespace engine::platform::json {

/// An ordered JSON value: members keep the order they were read or inserted in.
using Json = nlohmann::ordered_json;

/// Parses text; invalid JSON logs "<source>: invalid JSON at line L, column C: ..." and gives nothing.
/// A member named twice in one object logs a warning; the last value wins.
std::optional<Json> Parse(std::string_view text, std::string_view sourceName);
/// Reads and parses a UTF-8 file (a leading BOM is skipped); a missing file logs an error.
std::optional<Json> ReadFile(const std::filesystem::path& path);

/// Typed reads of one member of an object. A missing member (or JSON null, or a value that is not
/// an object) gives the fallback silently; a member of another type logs
/// "<source>: <key>: expected <type>, got <json>" and gives the fallback. Names match exactly.
std::optional<std::string> GetString(const Json& object, std::string_view key, std::string_view source);
std::string GetString(const Json& object, std::string_view key, std::string_view fallback, std::string_view source);
bool GetBool(const Json& object, std::string_view key, bool fallback, std::string_view source);
/// An integer in the int32 range, or a float with an integral value in that range (3.0 reads as 3).
std::int32_t GetInt32(const Json& object, std::string_view key, std::int32_t fallback, std::string_view source);
/// Any JSON number, narrowed to float.
float GetFloat(const Json& object, std::string_view key, float fallback, std::string_view source);
/// The member when it is an object (GetObject) or a list (GetArray); nullptr when missing or null,
/// and nullptr with an error for another type.
const Json* GetObject(const Json& object, std::string_view key, std::string_view source);
const Json* GetArray(const Json& object, std::string_view key, std::string_view source);

/// One line, no indentation, UTF-8 unescaped. A number that holds a float32 is written as the
/// shortest decimal that reads back to the same float, with ".0" on whole values (0.1f -> 0.1,
/// 1.0f -> 1.0); integers stay integers. A non-finite number is written as 0.0 with an error naming
/// the key, so the output is always valid JSON. source names the file in that error.
std::string Write(const Json& value, std::string_view source = "json");

/// The text of one float32 as Write prints it ("0.0", "0.1", "12.5", "1E-07").
std::string FormatJsonFloat(float value);

}  // namespace engine::platform::json
