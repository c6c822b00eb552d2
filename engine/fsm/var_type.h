#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/fsm/event_name.h"
#include "engine/fsm/object_value.h"

namespace engine::fsm {

/// The element kinds a machine variable or an action field can hold. The order matches VarValue.
enum class VarKind : std::uint8_t { Bool, Int, Float, String, Vector2, Vector3, Object, Event };
inline constexpr int VAR_KIND_COUNT = 8;

/// A variable type: a kind, or an array of that kind ("string[]").
struct VarType {
  VarKind kind = VarKind::Bool;
  bool array = false;

  bool operator==(const VarType&) const = default;
  /// The index of this type's alternative in VarValue.
  int Index() const { return static_cast<int>(kind) + (array ? VAR_KIND_COUNT : 0); }
};

/// "float", "vector3", "object[]" ... as graphs write them; nullopt for an unknown name.
std::optional<VarType> ParseVarType(std::string_view name);
/// The graph name of a type, for files and log lines.
std::string VarTypeName(VarType type);

/// The C++ type that holds each element kind, and the reverse mapping.
template <class T> struct VarTypeOf;
template <> struct VarTypeOf<bool> { static constexpr VarType value{VarKind::Bool, false}; };
template <> struct VarTypeOf<int> { static constexpr VarType value{VarKind::Int, false}; };
template <> struct VarTypeOf<float> { static constexpr VarType value{VarKind::Float, false}; };
template <> struct VarTypeOf<std::string> { static constexpr VarType value{VarKind::String, false}; };
template <> struct VarTypeOf<Vec2> { static constexpr VarType value{VarKind::Vector2, false}; };
template <> struct VarTypeOf<Vec3> { static constexpr VarType value{VarKind::Vector3, false}; };
template <> struct VarTypeOf<ObjectValue> { static constexpr VarType value{VarKind::Object, false}; };
template <> struct VarTypeOf<EventName> { static constexpr VarType value{VarKind::Event, false}; };
template <class T> struct VarTypeOf<std::vector<T>> {
  static constexpr VarType value{VarTypeOf<T>::value.kind, true};
};

}  // namespace engine::fsm
