#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/fsm/var_type.h"

namespace engine::fsm {

/// One value of any variable type; the alternative's index is VarType::Index().
using VarValue = std::variant<bool, int, float, std::string, Vec2, Vec3, ObjectValue, EventName,
                              std::vector<bool>, std::vector<int>, std::vector<float>,
                              std::vector<std::string>, std::vector<Vec2>, std::vector<Vec3>,
                              std::vector<ObjectValue>, std::vector<EventName>>;

/// The neutral value of a type: false, 0, "", zero vector, no object, no event, empty array.
VarValue NeutralValue(VarType type);
/// The type a value holds.
VarType TypeOf(const VarValue& value);
/// Text for log lines and test failures.
std::string ToString(const VarValue& value);

}  // namespace engine::fsm
