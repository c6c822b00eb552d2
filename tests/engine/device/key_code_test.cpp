/*
 * Checks the two-way mapping between key codes and the names written in data. KeyFromName gives an
 * optional code and KeyName gives an empty string for a code without a name, so both directions
 * have a clear answer for unknown input. A fixed table pins chosen names and numbers, and a sweep
 * over the code range checks that the two functions agree.
 */
#include "engine/device/key_code.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace engine {
namespace {

TEST(KeyCode, NamesThatSceneDataWrites) {
  struct Case {
    const char* name;
    KeyCode key;
  };
  const Case cases[] = {
      {"A", KeyCode::A},           {"Z", KeyCode::Z},
      {"Digit0", KeyCode::Digit0}, {"Digit9", KeyCode::Digit9},
      {"F1", KeyCode::F1},         {"F11", KeyCode::F11},
      {"F12", KeyCode::F12},       {"Up", KeyCode::Up},
      {"Left", KeyCode::Left},     {"Space", KeyCode::Space},
      {"Return", KeyCode::Return}, {"Escape", KeyCode::Escape},
      {"Tab", KeyCode::Tab},       {"Backspace", KeyCode::Backspace},
      {"LeftShift", KeyCode::LeftShift},     {"RightShift", KeyCode::RightShift},
      {"LeftControl", KeyCode::LeftControl}, {"RightControl", KeyCode::RightControl},
      {"LeftAlt", KeyCode::LeftAlt},         {"RightAlt", KeyCode::RightAlt},
      {"Backslash", KeyCode::Backslash},     {"Period", KeyCode::Period},
      {"Comma", KeyCode::Comma},             {"Minus", KeyCode::Minus},
      {"Equals", KeyCode::Equals},           {"Keypad0", KeyCode::Keypad0},
      {"Keypad9", KeyCode::Keypad9},         {"KeypadEnter", KeyCode::KeypadEnter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(KeyFromName(c.name), c.key);
    EXPECT_EQ(KeyName(c.key), c.name);
  }
  // Physical positions: SDL's scancodes for the US layout.
  EXPECT_EQ(int(KeyCode::A), 4);
  EXPECT_EQ(int(KeyCode::Digit1), 30);
  // Zero follows nine in this numbering, so a digit's code cannot be computed by adding the digit
  // to Digit0.
  EXPECT_EQ(int(KeyCode::Digit0), 39);
  EXPECT_EQ(int(KeyCode::KeypadEnter), 88);
}

TEST(KeyCode, UnknownNamesAndCodes) {
  // Matching is exact: a different case, an added space, a shortened name or a bare digit finds
  // nothing.
  for (const char* name : {"", "a", "space", "Shift", "0", "LShift", "Keypad 0", "F25"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(KeyFromName(name).has_value());
  }
  EXPECT_EQ(KeyName(KeyCode::None), "");
  EXPECT_EQ(KeyName(KeyCode(500)), "");
}

TEST(KeyCode, EveryNamedCodeRoundTripsUnderOneName) {
  std::set<std::string> seen;
  for (int code = 0; code < KEY_CODE_COUNT; ++code) {
    const std::string_view name = KeyName(KeyCode(code));
    if (name.empty()) continue;
    // A failed insert means that two codes share a name, in which case the name could lead back to
    // only one of them.
    EXPECT_TRUE(seen.insert(std::string(name)).second) << name;
    EXPECT_EQ(KeyFromName(name), KeyCode(code)) << name;
  }
  // Unnamed codes are skipped above, so this keeps the sweep from passing with nothing to check.
  EXPECT_GT(seen.size(), 200u);
}

}  // namespace
}  // namespace engine
