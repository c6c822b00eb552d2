/*
 * Converts variable types to and from the names graphs use, with one table serving both
 * directions.
 */
#include "engine/fsm/var_type.h"

#include <array>

namespace engine::fsm {
namespace {

// Indexed by VarKind, so the order must follow the enum.
constexpr std::array<std::string_view, VAR_KIND_COUNT> KIND_NAMES = {
    "bool", "int", "float", "string", "vector2", "vector3", "object", "event"};

}  // namespace

std::optional<VarType> ParseVarType(std::string_view name) {
  VarType type;
  // "string[]" becomes "string" with array set. Only one suffix is removed, so "int[][]" leaves
  // "int[]", which matches no name.
  if (name.size() > 2 && name.substr(name.size() - 2) == "[]") {
    type.array = true;
    name.remove_suffix(2);
  }
  for (int i = 0; i < VAR_KIND_COUNT; ++i) {
    if (KIND_NAMES[i] == name) {
      type.kind = static_cast<VarKind>(i);
      return type;
    }
  }
  return std::nullopt;
}

std::string VarTypeName(VarType type) {
  std::string name(KIND_NAMES[static_cast<int>(type.kind)]);
  if (type.array) name += "[]";
  return name;
}

}  // namespace engine::fsm
