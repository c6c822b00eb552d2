// Skrivo: frame-stamped lines, muting, errors reported to analytics, and its on-screen console.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/platform/files.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "framework/logging/skrivo.h"
#include "framework/logging/skrivo_display.h"
#include "framework/logging/skrivo_mute.h"
#include "framework/logging/tallix.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using Lines = std::vector<std::string>;

/// Records what Skrivo's events carry.
struct Listener final : Trackable {
  // Both handlers keep copies in order of arrival, so a test can compare whole lists and would
  // notice a line delivered twice.
  void OnLog(const std::string& line) { logs.push_back(line); }
  void OnError(const std::string& line) { errors.push_back(line); }
  Lines logs, errors;
};

class SkrivoTest : public engine::test::EngineTest {
protected:
  // The event count is read before the test writes anything and serves as the offset of its first
  // own event. Subscribing happens in the constructor body, when m_listener is already built.
  SkrivoTest() : m_analyticsBefore(AllAnalyticsEvents().size()) {
    Skrivo::LogEvent().Add(m_listener, &Listener::OnLog);
    Skrivo::ErrorEvent().Add(m_listener, &Listener::OnError);
  }
  /// The analytics events this test wrote (the data folder is shared by the whole run), oldest first.
  std::vector<nlohmann::json> AnalyticsEvents() const {
    std::vector<nlohmann::json> all = AllAnalyticsEvents();
    // With 3 events in the file before the test and 5 now, the first 3 are dropped and the last 2
    // returned. This relies on the log growing at its end.
    all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(m_analyticsBefore));
    return all;
  }
  static std::vector<nlohmann::json> AllAnalyticsEvents() {
    std::vector<nlohmann::json> out;
    const std::optional<std::string> text = engine::platform::Files::ReadAllText("analytics.log");
    // A missing file means that nothing has been written yet, so it counts as zero events.
    if (!text) return out;
    std::size_t start = 0;
    while (start < text->size()) {
      const std::size_t end = text->find('\n', start);
      // A last line without a newline is read up to the end of the text. Blank lines are skipped,
      // since parse would throw on them.
      const std::string line = text->substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!line.empty()) out.push_back(nlohmann::json::parse(line));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return out;
  }
  std::size_t m_analyticsBefore;
  engine::test::LogCapture m_capture;
  Listener m_listener;
};

TEST_F(SkrivoTest, LogStampsTheFrameAndNamesTheSender) {
  // Twelve frames give the "12" at the front of the expected lines.
  Step(12);
  Skrivo::Log("Boot", "ready");
  // A null sender is written as "null", and an object pointer is named by its full type. The form
  // with a single argument gets neither frame nor sender.
  Skrivo::Log(nullptr, "nobody");
  Skrivo::Log(&m_listener, "typed");
  Skrivo::Log("plain");
  const Lines expected{"12 Boot: ready", "12 null: nobody", "12 game::(anonymous namespace)::Listener: typed", "plain"};
  EXPECT_EQ(m_capture.Texts(LogLevel::Info), expected);
  EXPECT_EQ(m_listener.logs, expected);
}

TEST_F(SkrivoTest, MuteBlocksLogButNeverError) {
  Skrivo::SetMuteNonErrors(true);
  Skrivo::Log("Boot", "ready");
  Skrivo::Log("plain");
  Skrivo::Error("Save", "corrupt");
  EXPECT_TRUE(m_capture.Texts(LogLevel::Info).empty());
  EXPECT_EQ(m_capture.Texts(LogLevel::Error), (Lines{"Save: corrupt"}));
  EXPECT_EQ(m_listener.errors, (Lines{"Save: corrupt"}));
  // An error raises the log event as well as the error event, and muting stops neither, so the log
  // listener receives this line while both Log calls are dropped.
  EXPECT_EQ(m_listener.logs, (Lines{"Save: corrupt"}));
}

TEST_F(SkrivoTest, ErrorsGoToAnalytics) {
  // An empty part is left out of the analytics data instead of being stored as an empty string:
  // the first event has no "class" key, the second no "message". The console line keeps its
  // separator, giving ": x" and "Save: ".
  Skrivo::Error("", "x");
  Skrivo::Error("Save", "");
  const std::vector<nlohmann::json> events = AnalyticsEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event"], "error");
  EXPECT_EQ(events[0]["data"], (nlohmann::json{{"message", "x"}, {"version", "0.1.0"}}));
  EXPECT_EQ(events[1]["data"], (nlohmann::json{{"class", "Save"}, {"version", "0.1.0"}}));
  EXPECT_EQ(m_capture.Texts(LogLevel::Error), (Lines{": x", "Save: "}));
}

TEST_F(SkrivoTest, AnErrorWithNothingToSayWritesOnlyThatLine) {
  Step(3);
  // With both parts empty there is nothing to report, so a frame-stamped complaint replaces the
  // error, and neither the listeners nor analytics hear of it.
  Skrivo::Error("", "");
  EXPECT_EQ(m_capture.Texts(LogLevel::Error), (Lines{"3 Cannot log error properly. Missing error to log."}));
  EXPECT_TRUE(m_listener.logs.empty());
  EXPECT_TRUE(m_listener.errors.empty());
  EXPECT_TRUE(AnalyticsEvents().empty());
}

TEST_F(SkrivoTest, MuteComponentActsOnlyOnLockedBuilds) {
  SkrivoMute& mute = engine::SceneObject::Create("Mute").AddComponent<SkrivoMute>();
  // The fields are set before Step because the component applies and logs them during its first
  // frame. MuteInEditor alone must leave muting off here.
  mute.MuteForLockedBuilds = false;
  mute.MuteInEditor = true;
  Step();
  EXPECT_FALSE(Skrivo::MuteNonErrors());
  EXPECT_EQ(m_capture.Texts(LogLevel::Info),
            (Lines{"1 game::SkrivoMute: Skrivo is initialized. Using settings MuteForLockedBuilds: False, "
                   "MuteForCheatBuilds: False, MuteInEditor: True"}));
  // This one keeps its default fields, and those do switch muting on.
  engine::SceneObject::Create("Mute2").AddComponent<SkrivoMute>();
  Step();
  EXPECT_TRUE(Skrivo::MuteNonErrors());
}

class SkrivoDisplayTest : public engine::test::EngineTest {
protected:
  SkrivoDisplayTest()
      : m_canvas(engine::SceneObject::Create("Console")), m_labelObject(engine::SceneObject::Create("Text", &m_canvas)) {
    m_canvas.AddComponent<engine::ui::Canvas>();
    m_label = &m_labelObject.AddComponent<engine::ui::Label>();
    m_display = &m_labelObject.AddComponent<SkrivoDisplay>();
  }
  engine::SceneObject& m_canvas;
  engine::SceneObject& m_labelObject;
  engine::ui::Label* m_label = nullptr;
  SkrivoDisplay* m_display = nullptr;
};

TEST_F(SkrivoDisplayTest, ShowsNewestFirstCutAndCapped) {
  Step();
  // The display sits on the child, yet it is the canvas object above it that becomes persistent.
  EXPECT_TRUE(m_canvas.IsPersistent());
  Skrivo::Log("older");
  const std::string longLine(300, 'x');
  Skrivo::Log(longLine);
  // The 300 characters are cut to 250. Each entry ends in two newlines, and the newer one stands
  // in front.
  EXPECT_EQ(m_label->text(), std::string(250, 'x') + "\n\nolder\n\n");

  // Forty entries of 250 characters plus two newlines make 10080, well over the limit, so the text
  // must be cut at exactly 5000.
  for (int i = 0; i < 40; ++i) Skrivo::Log(longLine);
  EXPECT_EQ(m_display->pastLogs.size(), 5000u);

  // Enabling again never subscribes twice; disabling stops the console.
  m_display->SetEnabled(false);
  m_display->SetEnabled(true);
  // Calls the hook directly on a display that is already enabled. A second subscription would put
  // "once" into the text twice.
  m_display->OnEnable();
  m_display->pastLogs.clear();
  Skrivo::Log("once");
  EXPECT_EQ(m_display->pastLogs, "once\n\n");
  m_display->SetEnabled(false);
  Skrivo::Log("unseen");
  EXPECT_EQ(m_display->pastLogs, "once\n\n");
}

TEST_F(SkrivoDisplayTest, CutsByCharacterNeverInsideOne) {
  m_display->maxLengthPerMessage = 3;
  // Three characters take six bytes here. A cut after three bytes would keep "ä" and half of "ö",
  // which is not valid UTF-8.
  Skrivo::Log("äöüß");   // two bytes each
  EXPECT_EQ(m_display->pastLogs, "äöü\n\n");
  // The euro sign takes three bytes, so two characters are four bytes. A text shorter than the
  // limit comes back whole.
  EXPECT_EQ(SkrivoDisplay::FirstCodePoints("a€b", 2), "a€");
  EXPECT_EQ(SkrivoDisplay::FirstCodePoints("ab", 5), "ab");
  std::string many;
  for (int i = 0; i < 3000; ++i) many += "é";
  m_display->maxLengthPerMessage = 3000;
  m_display->pastLogs.clear();
  Skrivo::Log(many);
  Skrivo::Log(many);
  // 5000 characters: 3000 + 2 newlines + 1998 of the older line, two bytes for each "é".
  EXPECT_EQ(m_display->pastLogs.size(), 3000u * 2 + 2 + 1998u * 2);
  // The cap falls inside the older entry, so the text must end in a complete two-byte character.
  EXPECT_EQ(m_display->pastLogs.substr(m_display->pastLogs.size() - 2), "é");
}

TEST(Tallix, SortsByCountKeepingOrderOfEquals) {
  // "a" and "c" both have 2 and stay in the order given, behind "b" with 5. Newlines stand between
  // entries but not after the last, and an empty list gives an empty text.
  EXPECT_EQ(Tallix::GetSortedErrorList({{"a", 2}, {"b", 5}, {"c", 2}}), "5: b\n2: a\n2: c");
  EXPECT_EQ(Tallix::GetSortedErrorList({}), "");
}

}  // namespace
}  // namespace game
