#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/fsm/var_value.h"

namespace engine::fsm {

/// Reads a JSON literal of `type` into `out`: true, 3, 2.5, "text", [x, y], [x, y, z], an asset path for
/// objects, an event name, or a JSON array of these for array types. Returns "" on success, else what is
/// wrong ("expected vector3, got [1, 2]"), leaving `out` untouched.
std::string ParseLiteral(const nlohmann::json& json, VarType type, VarValue& out);

/// Short text of a JSON value for error messages (long values are cut).
std::string JsonSnippet(const nlohmann::json& json);

}  // namespace engine::fsm
