/*
 * Turns a JSON value into the VarValue alternative that a VarType selects, or into a message
 * saying what was expected. ParseLiteral hands the type's index to ReadAlternative, which steps
 * through the variant's alternatives and calls the matching ReadElement overload. The overloads
 * test the JSON kind before reading, so a mismatch comes back as false, and they write their
 * output only after the whole value has been read.
 */
#include "engine/fsm/literal.h"

#include <nlohmann/json.hpp>

namespace engine::fsm {
namespace {

using nlohmann::json;

bool ReadNumber(const json& j, float& out) {
  if (!j.is_number()) return false;
  out = j.get<float>();
  return true;
}

bool ReadElement(const json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}
// Read as 64 bits so the range test sees the value before it is narrowed: 3000000000 is refused
// instead of wrapping. 2.0 is refused too, since JSON stores it as a float.
bool ReadElement(const json& j, int& out) {
  if (!j.is_number_integer()) return false;
  const auto v = j.get<std::int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}
bool ReadElement(const json& j, float& out) { return ReadNumber(j, out); }
bool ReadElement(const json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}
bool ReadElement(const json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2) return false;
  Vec2 v;
  if (!ReadNumber(j[0], v.x) || !ReadNumber(j[1], v.y)) return false;
  out = v;
  return true;
}
bool ReadElement(const json& j, Vec3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  Vec3 v;
  if (!ReadNumber(j[0], v.x) || !ReadNumber(j[1], v.y) || !ReadNumber(j[2], v.z)) return false;
  out = v;
  return true;
}
bool ReadElement(const json& j, ObjectValue& out) {
  // A graph is shared by many machines, so it can name assets only; scene objects come from the
  // Fsm component's variables in the scene or template file.
  if (!j.is_string()) return false;
  out = ObjectValue{};
  out.asset = j.get<std::string>();
  return true;
}
bool ReadElement(const json& j, EventName& out) {
  if (!j.is_string()) return false;
  out = EventName(j.get<std::string>());
  return true;
}
// One bad element fails the whole array, so [1, "a"] gives no partial list; an empty array gives
// an empty vector.
template <class T>
bool ReadElement(const json& j, std::vector<T>& out) {
  if (!j.is_array()) return false;
  std::vector<T> values;
  values.reserve(j.size());
  for (const json& element : j) {
    T v{};
    if (!ReadElement(element, v)) return false;
    values.push_back(std::move(v));
  }
  out = std::move(values);
  return true;
}

template <std::size_t I = 0>
bool ReadAlternative(const json& j, std::size_t index, VarValue& out) {
  if constexpr (I < std::variant_size_v<VarValue>) {
    if (index != I) return ReadAlternative<I + 1>(j, index, out);
    std::variant_alternative_t<I, VarValue> value{};
    if (!ReadElement(j, value)) return false;
    out = std::move(value);
    return true;
  } else {
    return false;
  }
}

}  // namespace

std::string JsonSnippet(const json& j) {
  std::string text = j.dump();
  // A text of 61 characters becomes 57 plus the three dots, so the result never exceeds 60.
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

std::string ParseLiteral(const json& j, VarType type, VarValue& out) {
  if (ReadAlternative(j, static_cast<std::size_t>(type.Index()), out)) return "";
  std::string wanted = VarTypeName(type);
  if (type.kind == VarKind::Object) wanted += type.array ? " (asset paths)" : " (an asset path)";
  return "expected " + wanted + ", got " + JsonSnippet(j);
}

}  // namespace engine::fsm
