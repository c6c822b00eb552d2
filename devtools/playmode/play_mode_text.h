#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "engine/core/math/color.h"

namespace game {

/// How the play-mode assertions print a value: none (an empty optional, a null pointer) as empty text,
/// numbers and text as themselves, colours as RGBA(r, g, b, a) and sequences as [a, b].
std::string PlayModeText(const engine::Color& c);
inline std::string PlayModeText(const std::string& s) { return s; }
inline std::string PlayModeText(const char* s) { return s != nullptr ? std::string(s) : std::string(); }

template <class T>
std::string PlayModeText(const T& value) {
  if constexpr (std::is_pointer_v<T>) {
    return value == nullptr ? std::string() : fmt::format("{}", static_cast<const void*>(value));
  } else {
    return fmt::format("{}", value);
  }
}

template <class T>
std::string PlayModeText(const std::optional<T>& value) {
  return value.has_value() ? PlayModeText(*value) : std::string();
}

template <class T>
std::string PlayModeText(const std::vector<T>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) out += (i > 0 ? ", " : "") + PlayModeText(values[i]);
  return out + "]";
}

}  // namespace game
