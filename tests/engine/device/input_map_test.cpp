/*
 * Checks that physical controller state turns into named actions and axes, and that a JSON map
 * with mistakes in it still yields a usable map. Button flags and raw axis values go through the
 * current map into a DeviceSample, which is handed to Input and then read back by name with
 * GetButton and GetAxis. The current map and Input's frame state are shared by the tests in the
 * process, so the fixture resets both. A test with its own map has to install it before evaluating
 * the controller.
 */
#include "engine/device/input_map.h"

#include <SDL_gamecontroller.h>

#include <gtest/gtest.h>

#include "engine/device/input.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

class InputMapTest : public ::testing::Test {
protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override {
    // SetUp does not choose a map, so one installed by a test is replaced here; otherwise the next
    // test would look its names up in that map.
    InputMap::SetCurrent(InputMap::Defaults());
    Input::Reset();
  }
  /// Player 0's controller with these physical buttons held and raw axes.
  void Pad(std::initializer_list<SDL_GameControllerButton> held, std::array<std::int16_t, InputMap::PAD_AXIS_COUNT> axes) {
    // Starts with no button held, so the list names the complete controller state for the frame,
    // not a change to the previous one.
    std::array<bool, InputMap::PAD_BUTTON_COUNT> buttons{};
    for (SDL_GameControllerButton b : held) buttons[std::size_t(b)] = true;
    DeviceSample sample;
    sample.padConnected = true;
    // Evaluate works with whichever map is current at this moment, so SetCurrent has to come
    // before Pad. The result reaches the readers once BeginFrame takes the sample.
    InputMap::Current().Evaluate(buttons, axes, sample);
    Input::BeginFrame(sample);
  }
};

TEST_F(InputMapTest, ShippedFileMatchesTheBuiltInDefaults) {
  test::LogCapture log;
  const InputMap file = InputMap::LoadFile(std::filesystem::path(QUIB_CONTENT_DIR_DEFAULT) / "settings/input_actions.json");
  const InputMap defaults = InputMap::Defaults();
  // A file that cannot be read logs an error and yields the defaults, which would make the
  // comparisons below pass by themselves. An empty log shows that the file's own contents are
  // being compared.
  EXPECT_EQ(log.Entries().size(), 0u);
  ASSERT_EQ(file.actions().size(), defaults.actions().size());
  // Actions are compared index by index, so their order in the file has to match the defaults as
  // well as their names and bindings.
  for (std::size_t i = 0; i < file.actions().size(); ++i) {
    EXPECT_EQ(file.actions()[i].name, defaults.actions()[i].name);
    EXPECT_EQ(file.actions()[i].buttons, defaults.actions()[i].buttons);
  }
  ASSERT_EQ(file.axes().size(), 4u);
  EXPECT_TRUE(file.axes()[std::size_t(file.FindAxis("LeftStickY"))].invert);
  EXPECT_FALSE(file.axes()[std::size_t(file.FindAxis("LeftStickX"))].invert);
}

TEST_F(InputMapTest, FaceButtonsAndAxesByName) {
  // South face button held, left stick pushed full left and full up (SDL's y is down-positive),
  // left trigger half in.
  std::array<std::int16_t, InputMap::PAD_AXIS_COUNT> axes{};
  axes[SDL_CONTROLLER_AXIS_LEFTX] = -32768;
  axes[SDL_CONTROLLER_AXIS_LEFTY] = -32768;
  axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] = 16384;
  Pad({SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_DPAD_LEFT}, axes);
  struct Case {
    const char* action;
    bool held;
  };
  const Case buttons[] = {{"Action1", true},  {"Action2", false}, {"Action3", false}, {"Action4", false},
                          {"DPadLeft", true}, {"DPadUp", false},  {"Menu", false}};
  for (const Case& c : buttons) EXPECT_EQ(InputMap::GetButton(0, c.action), c.held) << c.action;
  EXPECT_FLOAT_EQ(InputMap::GetAxis(0, "LeftStickX"), -1.0f);   // clamped, not -1.00003
  EXPECT_FLOAT_EQ(InputMap::GetAxis(0, "LeftStickY"), 1.0f);    // up reads positive
  // 16384 / 32767 is about 0.500015, hence a tolerance instead of an exact half.
  EXPECT_NEAR(InputMap::GetAxis(0, "LeftTrigger"), 0.5f, 1e-4f);
  EXPECT_EQ(InputMap::GetAxis(0, "RightTrigger"), 0.0f);
  // Only player 0 exists.
  EXPECT_FALSE(InputMap::GetButton(1, "Action1"));
  EXPECT_EQ(InputMap::GetAxis(1, "LeftStickX"), 0.0f);

  // No dead zone: a small push reads as it is, for the game's own thresholds.
  axes = {};
  axes[SDL_CONTROLLER_AXIS_LEFTX] = 6554;
  Pad({}, axes);
  EXPECT_NEAR(InputMap::GetAxis(0, "LeftStickX"), 0.2f, 1e-4f);
  // 6554 / 32767 is about 0.20002. Being just above 0.2 matters to a game that tests its stick
  // against that very threshold.
  EXPECT_GT(InputMap::GetAxis(0, "LeftStickX"), 0.2f);
}

TEST_F(InputMapTest, NoControllerReadsFalseAndZero) {
  Input::BeginFrame(DeviceSample{});
  EXPECT_FALSE(InputMap::GetButton(0, "Action1"));
  EXPECT_EQ(InputMap::GetAxis(0, "LeftStickX"), 0.0f);
}

TEST_F(InputMapTest, UnknownActionWarnsOncePerName) {
  test::LogCapture log;
  Input::BeginFrame(DeviceSample{});
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_FALSE(InputMap::GetButton(0, "Jump"));
    EXPECT_EQ(InputMap::GetAxis(0, "RightStickX"), 0.0f);
  }
  // Six lookups over three frames use two unknown names, one action and one axis, so two warnings
  // are expected.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Warning, {"'Jump'"}));
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Warning, {"'RightStickX'"}));
}

TEST_F(InputMapTest, BadNamesAreReportedWithFileAndKeyAndLeaveTheActionUnbound) {
  test::LogCapture log;
  // Holds four separate mistakes among good entries: an unknown button in a list, a string where a
  // list belongs, an unknown axis, and a number as the invert flag. Each is reported with its own
  // key path, and parsing goes on to the next entry.
  const InputMap map = InputMap::Parse(
      R"({"buttons": {"Action1": ["a"], "Action2": ["b", "bogus"], "Action3": "x"},
          "axes": {"LeftStickX": {"axis": "leftx"}, "Twist": {"axis": "spin"}, "Tilt": {"axis": "lefty", "invert": 1}}})",
      "mine.json");
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"mine.json", "buttons.Action2[1]", "bogus"}));
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"mine.json", "buttons.Action3"}));
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"mine.json", "axes.Twist.axis", "spin"}));
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"mine.json", "axes.Tilt.invert"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 4);

  InputMap::SetCurrent(map);
  std::array<std::int16_t, InputMap::PAD_AXIS_COUNT> axes{};
  axes[SDL_CONTROLLER_AXIS_LEFTY] = 32767;
  // The buttons named for all three actions are held, so a false answer below comes from the
  // missing binding and not from an idle button. Tilt's raw 32767 would read -1 if the flag were
  // taken as true.
  Pad({SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X}, axes);
  EXPECT_TRUE(InputMap::GetButton(0, "Action1"));
  EXPECT_FALSE(InputMap::GetButton(0, "Action2"));   // its good binding goes with the bad one
  EXPECT_FALSE(InputMap::GetButton(0, "Action3"));
  EXPECT_EQ(InputMap::GetAxis(0, "Twist"), 0.0f);
  EXPECT_FLOAT_EQ(InputMap::GetAxis(0, "Tilt"), 1.0f);   // a bad invert flag is not inverted
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);        // the actions are known, only unbound
}

TEST_F(InputMapTest, UnreadableFileFallsBackToTheDefaults) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {{"broken JSON", "{\"buttons\": "}, {"not an object", "[1, 2]"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case keeps the error of one broken text from satisfying the check
    // for the next.
    test::LogCapture log;
    const InputMap map = InputMap::Parse(c.text, "broken.json");
    EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"broken.json"}));
    EXPECT_GE(map.FindAction("Action1"), 0);
  }
  test::LogCapture log;
  const InputMap missing = InputMap::LoadFile("no/such/input_actions.json");
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"no/such/input_actions.json"}));
  EXPECT_GE(missing.FindAxis("LeftStickY"), 0);
}

}  // namespace
}  // namespace engine
