/*
 * Checks how drawing options are parsed from text and what they then do to a running world: which
 * frames are saved as pictures, under what names, and when debug lines are drawn. The parsing
 * tests need no engine; the others hand options to the render world, or switch DebugDraw on, and
 * step frames.
 */
#include <gtest/gtest.h>

#include "engine/render/debug_draw.h"
#include "engine/render/render_options.h"
#include "render_test_support.h"
#include "tests/support/log_capture.h"

namespace engine::test {
namespace {

struct OptionCase {
  const char* option;
  const char* value;
  // The result ParseRenderOption should return for this pair.
  bool ok;
};

TEST(RenderOptions, ParsesTheDrawingOptionsAndRefusesMalformedValues) {
  const OptionCase cases[] = {
      {"--screenshot-every", "1", true},    {"--screenshot-every", "0", false},
      {"--screenshot-every", "-3", false},  {"--screenshot-every", "x", false},
      {"--screenshot-at", "1,60,100-105", true}, {"--screenshot-at", "", false},
      {"--screenshot-at", "5-2", false},    {"--screenshot-at", "1,,2", false},
      {"--screenshot-at", "0", false},      {"--screenshot-dir", "out", true},
      {"--screenshot-dir", "", false},      {"--debug-lines", "", true},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.value);
    // Fresh for every case, so that neither an earlier value nor an old message can make a later
    // case pass.
    RenderOptions o;
    std::string error;
    EXPECT_EQ(ParseRenderOption(c.option, c.value, o, error), c.ok);
    if (!c.ok) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(error.rfind(c.option, 0), 0u) << "the message names the option: " << error;
    }
  }
  bool takesValue = false;
  EXPECT_TRUE(IsRenderOption("--screenshot-at", takesValue));
  EXPECT_TRUE(takesValue);
  EXPECT_TRUE(IsRenderOption("--debug-lines", takesValue));
  EXPECT_FALSE(takesValue);
  EXPECT_FALSE(IsRenderOption("--headless", takesValue));
}

TEST(RenderOptions, FramesAndFileNames) {
  RenderOptions o;
  std::string error;
  ASSERT_TRUE(ParseRenderOption("--screenshot-at", "1,60,100-105", o, error));
  std::vector<std::int64_t> wanted;
  for (std::int64_t f = 1; f <= 120; ++f)
    if (o.WantsScreenshot(f)) wanted.push_back(f);
  EXPECT_EQ(wanted, (std::vector<std::int64_t>{1, 60, 100, 101, 102, 103, 104, 105}));
  ASSERT_TRUE(ParseRenderOption("--screenshot-every", "50", o, error));
  // Frame 150 is not in the list given before, so it is wanted only as a multiple of 50.
  EXPECT_TRUE(o.WantsScreenshot(150));
  // Numbers are padded to six digits; a longer one, as below, is written whole. The slash that
  // ends "out/" is not doubled.
  EXPECT_EQ(o.ScreenshotPath(60), "screenshots/frame-000060.png");
  o.screenshotDir = "out/";
  EXPECT_EQ(o.ScreenshotPath(1234567), "out/frame-1234567.png");
}

class ScreenshotTest : public RenderTest {};

TEST_F(ScreenshotTest, ChosenFramesAreWrittenAndAnUnwritableFolderIsReportedOnce) {
  AddCamera("Main");
  AddSprite("Thing", {0, 0, 0});
  RenderOptions o;
  std::string error;
  ASSERT_TRUE(ParseRenderOption("--screenshot-at", "1,3", o, error));
  // Neither folder exists yet, so the files found below also show that the whole path is made.
  o.screenshotDir = (m_content / "shots" / "deeper").string();
  World().SetOptions(o);
  Step(4);
  EXPECT_TRUE(std::filesystem::exists(m_content / "shots/deeper/frame-000001.png"));
  EXPECT_FALSE(std::filesystem::exists(m_content / "shots/deeper/frame-000002.png"));
  EXPECT_TRUE(std::filesystem::exists(m_content / "shots/deeper/frame-000003.png"));

  LogCapture log;
  // A plain file stands where a parent folder is needed, so "blocker/sub" can't be created. All
  // three frames want a picture, yet one error is logged.
  WriteContent("blocker", "a file where a folder should be");
  o.screenshotDir = (m_content / "blocker" / "sub").string();
  o.screenshotEvery = 1;
  World().SetOptions(o);
  Step(3);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "blocker"));
}

class DebugLinesTest : public RenderTest {
protected:
  // The switch is static and outlives the fixture's engine; left on, it would carry over into
  // later tests.
  ~DebugLinesTest() override { DebugDraw::SetEnabled(false); }
};

TEST_F(DebugLinesTest, DrawnOnlyWhenEnabledAndOnlyForTheirTime) {
  AddCamera("Main");
  DebugDraw::Line({0, 0, 0}, {1, 1, 0}, Color::Red(), 0.05f);
  // A line given while drawing is off is dropped, not kept for later: it is missing from the count
  // of 3 below as well.
  EXPECT_EQ(DebugDraw::PendingCount(), 0);
  EXPECT_EQ(Frame().FindItem("DebugDraw"), nullptr);
  DebugDraw::SetEnabled(true);
  DebugDraw::Line({0, 0, 0}, {1, 1, 0}, Color::Red(), 0.05f);
  DebugDraw::Point({0, 0, 0});
  EXPECT_EQ(DebugDraw::PendingCount(), 3);
  EXPECT_NE(Frame().FindItem("DebugDraw"), nullptr);
  // Frame() has already made one step, so the line has been through six by the time the count is
  // read.
  Step(5);
  EXPECT_EQ(DebugDraw::PendingCount(), 0);
  EXPECT_EQ(World().List().FindItem("DebugDraw"), nullptr);
}

}  // namespace
}  // namespace engine::test
