// The credits panel: its text split into lines, the lines rising from the bottom of its camera's view and
// dropped past the top, starting over once the last has left, and the fades around a play that Ok ends.
#include "menus/credits/credits_presenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene/scene_object.h"
#include "menus/credits/credit_lines.h"
#include "tests/menus/title_panels_fixture.h"

namespace game {
namespace {

TEST(CreditLinesTest, SplitsAtCrLfAndLfKeepingBlankLines) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Unix ends", "Quib\nMade by us\n\nThanks", {"Quib", "Made by us", "", "Thanks"}},
      {"Windows ends", "Quib\r\nMade by us\r\n\r\nThanks", {"Quib", "Made by us", "", "Thanks"}},
      {"mixed ends", "Quib\r\nMade by us\n\r\nThanks", {"Quib", "Made by us", "", "Thanks"}},
      {"a lone CR is no line end", "Quib\rThanks", {"Quib\rThanks"}},
      {"a last line end leaves an empty credit", "Quib\n", {"Quib", ""}},
      {"nothing", "", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SplitCreditLines(c.text), c.lines);
  }
}

class CreditsTest : public test::TitlePanelsTest {
protected:
  float Top(const engine::ui::Label& l) const { return l.worldCorners()[1].y; }
  float Bottom(const engine::ui::Label& l) const { return l.worldCorners()[0].y; }
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& label : m_credits->creditLabels()) texts.push_back(label.Get() ? label->text() : "(gone)");
    return texts;
  }
  /// Scroll steps of exactly one world unit each.
  void ScrollTimes(int n) {
    m_credits->m_scrollSpeed = static_cast<float>(1.0 / FRAME);
    for (int i = 0; i < n; ++i) m_credits->Scroll();
  }
};

// The camera sees y -5..5; the heading and each line are one unit high, hanging from their top edge, and
// every step moves them up one unit. The fixture's text has five lines, the last an empty one.
TEST_F(CreditsTest, LinesStartBelowTheHeadingAtTheBottomLeaveAtTheTopAndStartOver) {
  ASSERT_EQ(CreditsPresenter::creditsText()->size(), 5u);
  EXPECT_FLOAT_EQ(m_scrolled->GetTransform().Position().y, -5.0f) << "the reset at the first frame";
  EXPECT_TRUE(m_credits->creditLabels().empty());

  ScrollTimes(1);
  ASSERT_EQ(Shown(), (std::vector<std::string>{"Quib"}));
  const engine::ui::Label& first = *m_credits->creditLabels()[0].Get();
  EXPECT_FLOAT_EQ(Top(first), Bottom(*m_heading)) << "the first line hangs from the heading";
  EXPECT_FLOAT_EQ(Bottom(first), -6.0f);

  ScrollTimes(1);
  EXPECT_EQ(Shown().size(), 1u) << "the line's bottom edge is only at the screen's bottom, not above it";
  ScrollTimes(1);
  ASSERT_EQ(Shown(), (std::vector<std::string>{"Quib", "Made by us"}));
  const auto& labels = m_credits->creditLabels();
  EXPECT_FLOAT_EQ(Top(*labels[1].Get()), Bottom(*labels[0].Get())) << "each line hangs from the one above";
  EXPECT_FLOAT_EQ(Bottom(*labels[1].Get()), -5.0f) << "made once the line above has risen into view";

  ScrollTimes(3);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Quib", "Made by us", "", "Thanks", ""}));
  EXPECT_EQ(m_credits->creditLineIndex(), 5);

  ScrollTimes(6);   // the first line's bottom edge is at the top of the screen: still shown
  EXPECT_EQ(Shown().size(), 5u);
  ScrollTimes(1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Made by us", "", "Thanks", ""}));

  ScrollTimes(3);
  EXPECT_EQ(Shown().size(), 1u) << "only the last line is left";
  ScrollTimes(1);
  EXPECT_TRUE(Shown().empty()) << "the last line has left the top";
  EXPECT_EQ(m_credits->creditLineIndex(), 0);
  EXPECT_FLOAT_EQ(m_scrolled->GetTransform().Position().y, -5.0f);
  ScrollTimes(1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Quib"})) << "the credits start over";
}

TEST_F(CreditsTest, PlayFadesInOverHalfASecondAndOkFadesOutBringsBackTheMusicAndCallsBack) {
  int callbacks = 0;
  m_credits->Play([&] { ++callbacks; });
  EXPECT_TRUE(m_title->creditsVisible());
  EXPECT_TRUE(m_music->IsPlaying(m_creditsMusic));

  Frame(0, 28);   // the half-second wait before the fade
  EXPECT_FLOAT_EQ(m_heading->alpha(), 0.0f);
  const float before = m_scrolled->GetTransform().Position().y;
  const int fadeFrames = FramesUntil([&] { return m_heading->alpha() >= 1.0f; });
  EXPECT_NEAR(fadeFrames, 32, 2) << "the rest of the wait and 0.5 s of frames";
  EXPECT_GT(m_scrolled->GetTransform().Position().y, before) << "the credits scroll during the fade";
  for (const auto& line : m_credits->creditLabels()) EXPECT_FLOAT_EQ(line->alpha(), 1.0f);

  Frame(0, 120);
  EXPECT_FLOAT_EQ(m_heading->alpha(), 1.0f);
  EXPECT_EQ(callbacks, 0) << "the credits run until a press";
  Frame(test::OK);
  const int fadeOutFrames = FramesUntil([&] { return m_heading->alpha() <= 0.0f; });
  EXPECT_NEAR(fadeOutFrames, 30, 2);
  EXPECT_TRUE(m_music->IsPlaying(m_oldMusic)) << "the old music is back";
  EXPECT_TRUE(m_title->creditsVisible()) << "a quarter second passes after the fade";
  const int waitFrames = FramesUntil([&] { return callbacks > 0; });
  EXPECT_NEAR(waitFrames, 15, 2);
  EXPECT_FALSE(m_title->creditsVisible());
  Frame(0, 60);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(CreditsTest, AStopWhenTheFlagIsAlreadyClearCallsNothingBack) {
  int callbacks = 0;
  m_credits->Play([&] { ++callbacks; });
  Frame(0, 40);
  m_title->SetCreditsVisible(false);
  m_credits->Stop();
  Frame(0, 120);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(m_music->IsPlaying(m_creditsMusic)) << "nothing of the end sequence ran";
}

TEST_F(CreditsTest, AFadeTimeOfZeroFadesAtOnce) {
  m_credits->m_fadeTime = 0.0f;
  m_credits->Play([] {});
  Frame(0, 31);
  EXPECT_FLOAT_EQ(m_heading->alpha(), 1.0f);
}

}  // namespace
}  // namespace game
