#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "devtools/playmode/play_mode_text.h"
#include "engine/core/log/log.h"
#include "engine/core/math/color.h"

namespace engine {
class Texture;
}

namespace game {

/// An item comparison for ListsMatch: logs its own failure and answers whether the pair matches.
template <class T>
using MatchFunction = std::function<bool(const T& expected, const T& got, const std::string& message)>;

/// The play-mode tests' assertions: each answers whether it held and, when not, logs an error line that
/// begins "FAIL: ", so a test goes on after a failure and its results are read from the log. None throws.
class PlayModeAsserts {
public:
  static bool Assert(bool tf, const std::string& message) { return tf || Failed(message); }
  static bool Fail(const std::string& message) { return Failed(message); }

  template <class T>
  static bool IsNull(const T& got, const std::string& message) {
    if (IsNone(got)) return true;
    return Failed("value should be null. Got '" + PlayModeText(got) + "' - " + message);
  }
  template <class T>
  static bool IsNotNull(const T& got, const std::string& message) {
    if (!IsNone(got)) return true;
    return Failed("value should not be null. " + message);
  }

  template <class T, class G>
  static bool Matches(const T& expected, const G& got, const std::string& message) {
    if (Equal(expected, got)) return true;
    return Failed("expected '" + PlayModeText(expected) + "', got '" + PlayModeText(got) + "' - " + message);
  }
  template <class T>
  static bool Contains(const T& expected, const std::vector<T>& got, const std::string& message) {
    for (const T& item : got)
      if (item == expected) return true;
    return Failed("expected '" + PlayModeText(expected) + "' in enumerable got '" + PlayModeText(got) + "' - " + message);
  }
  // The two lines below are read by existing log scrapers as they are, spacing and all.
  template <class T>
  static bool GreaterThan(const T& expected, const T& got, const std::string& message) {
    if (expected < got) return true;
    return Failed("expected  great than'" + PlayModeText(expected) + "', got '" + PlayModeText(got) + "' - " + message);
  }
  template <class T>
  static bool LessThan(const T& expected, const T& got, const std::string& message) {
    if (got < expected) return true;
    return Failed("expected  less than'" + PlayModeText(expected) + "', got '" + PlayModeText(got) + "' - " + message);
  }

  /// Every pair is compared, also after a mismatch, so each bad item logs its own line.
  template <class T>
  static bool ListsMatch(std::vector<T> expected, std::vector<T> got, const MatchFunction<T>& itemMatchFunction,
                         const std::string& message) {
    if (expected.size() != got.size()) {
      return Failed("expected list with length [" + std::to_string(expected.size()) + "] got list with length " +
                    std::to_string(got.size()) + " - " + message);
    }
    bool all = true;
    for (std::size_t i = 0; i < expected.size(); ++i) all = itemMatchFunction(expected[i], got[i], message) && all;
    return all;
  }

  static bool MatchesRange(float fromVal, float toVal, float got, const std::string& message);
  static bool MatchesWithPrecision(float expected, float got, float maxError, const std::string& message);
  static bool MatchesColorWithPrecision(engine::Color expected, engine::Color got, float maxError, const std::string& message);
  /// Both textures must be readable; pixels are equal when their squared channel differences sum below 1e-10.
  static bool ReadableTexturesMatch(const engine::Texture& expected, const engine::Texture& got, const std::string& message);
  static bool WithinError(float expected, float got, float maxError) { return std::fabs(expected - got) <= maxError; }

private:
  static bool Failed(const std::string& line) {
    engine::Log::Error("FAIL: " + line);
    return false;
  }
  template <class T>
  static bool IsNone(const T& v) {
    if constexpr (std::is_pointer_v<T>) return v == nullptr;
    else return false;
  }
  template <class T>
  static bool IsNone(const std::optional<T>& v) {
    return !v.has_value();
  }
  template <class T, class G>
  static bool Equal(const T& expected, const G& got) {
    return expected == got;
  }
  template <class T, class G>
  static bool Equal(const T& expected, const std::optional<G>& got) {
    return got.has_value() && expected == *got;
  }
};

}  // namespace game
