/*
 * Creates, identifies and prints variable values. All of it rests on the order of VarValue's
 * alternatives: the element kinds first, then their arrays in the same order.
 */
#include "engine/fsm/var_value.h"

#include <fmt/format.h>

namespace engine::fsm {
namespace {

// Turns a run-time index into a compile-time one by trying each alternative in turn. The match is
// value-initialised, which gives false, 0 or an empty container; an index past the end gives the
// variant's default, a false bool.
template <std::size_t I = 0>
VarValue MakeAlternative(std::size_t index) {
  if constexpr (I < std::variant_size_v<VarValue>) {
    if (index == I) return VarValue(std::in_place_index<I>);
    return MakeAlternative<I + 1>(index);
  } else {
    return VarValue();
  }
}

std::string Element(bool v) { return v ? "true" : "false"; }
std::string Element(int v) { return std::to_string(v); }
std::string Element(float v) { return fmt::format("{}", v); }
std::string Element(const std::string& v) { return "\"" + v + "\""; }
std::string Element(Vec2 v) { return fmt::format("[{}, {}]", v.x, v.y); }
std::string Element(Vec3 v) { return fmt::format("[{}, {}, {}]", v.x, v.y, v.z); }
// A live object wins over the asset path; with neither, the text is null.
std::string Element(const ObjectValue& v) {
  if (SceneObject* o = v.object.Get()) return "<object '" + o->Name() + "'>";
  return v.asset.empty() ? "null" : "\"" + v.asset + "\"";
}
std::string Element(EventName v) { return "\"" + v.Name() + "\""; }
template <class T>
std::string Element(const std::vector<T>& values) {
  std::string text = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ", ";
    // The cast yields a plain T, so elements of a bool vector reach the bool overload.
    text += Element(static_cast<T>(values[i]));
  }
  return text + "]";
}

}  // namespace

VarValue NeutralValue(VarType type) { return MakeAlternative(static_cast<std::size_t>(type.Index())); }

VarType TypeOf(const VarValue& value) {
  const int index = static_cast<int>(value.index());
  // Index 10, for example, gives 10 % 8 = 2, Float, and is at least 8, so it is float[].
  return VarType{static_cast<VarKind>(index % VAR_KIND_COUNT), index >= VAR_KIND_COUNT};
}

std::string ToString(const VarValue& value) {
  return std::visit([](const auto& v) { return Element(v); }, value);
}

}  // namespace engine::fsm
