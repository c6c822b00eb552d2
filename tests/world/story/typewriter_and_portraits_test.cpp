// The typewriter's pace on real time (letters, beeps, the catch-up after being disabled, letters of more
// than one byte) and the portrait selector's rules (case, the name label, duplicates, unknown ids).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene/scene_object.h"
#include "presentation/audio/audio_singleton.h"
#include "tests/presentation/audio/audio_test_fixture.h"
#include "tests/presentation/ui/ui_test_support.h"
#include "tests/support/log_capture.h"
#include "world/story/portrait_selector.h"
#include "world/story/typewriter_sprite_text.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::test::LogCapture;
using test::StoredOvTxt;

class TypewriterTest : public test::AudioTest {
protected:
  void SetUp() override {
    AudioTest::SetUp();
    MakeListener();
    MakeManager();
    engine::SceneObject& table = m_engine.CreateObjectAsleep("SharedSounds");
    table.AddComponent<AudioSingleton>().audioList() = {{AudioSingletonEnum::TypewriterBeep, m_beep}};
    m_engine.WakeTree(table);

    engine::SceneObject& o = m_engine.CreateObjectAsleep("Speech");
    m_label = &o.AddComponent<StoredOvTxt>();
    m_label->SetText("left over");
    m_typewriter = &o.AddComponent<TypewriterSpriteText>();
    m_typewriter->spriteText = engine::Ref<OvUITxt>(*m_label);
    m_typewriter->secondsPerLetter = 0.1f;
    m_engine.WakeTree(o);
  }

  /// Beeps started so far: the clip is long, so none has finished.
  int Beeps() const {
    int n = 0;
    for (const engine::Voice& v : engine::Audio::Voices()) n += v.clip == m_beep ? 1 : 0;
    return n;
  }

  engine::AudioClip m_beep = MakeClip(30.0f, "beep");
  StoredOvTxt* m_label = nullptr;
  TypewriterSpriteText* m_typewriter = nullptr;
};

TEST_F(TypewriterTest, TheLabelIsEmptiedWhenTheTypewriterIsMade) { EXPECT_EQ(m_label->shown(), ""); }

// Letter k shows once more than k × 0.1 s have passed, at most one a frame; the first step shows none and
// beeps, the last letter comes with the one before it and does not beep.
TEST_F(TypewriterTest, LettersComeOnRealTimeAtMostOneAFrame) {
  struct Case {
    const char* name;
    std::string text;
    double delta;                       // seconds of every frame after TypeText
    std::vector<std::string> shown;     // the label after each frame
    std::vector<int> beeps;             // beeps so far after each frame
  };
  const Case cases[] = {
      {"0.06 s frames", "abc", 0.06, {"", "a", "a", "abc", "abc"}, {1, 2, 2, 2, 2}},
      {"frames slower than the letters: still one a frame", "abc", 1.0, {"", "a", "abc", "abc"}, {1, 2, 2, 2}},
      {"a two-byte letter is typed whole", "a\xC3\xA9" "bc", 1.0, {"", "a", "a\xC3\xA9", "a\xC3\xA9" "bc"}, {1, 2, 3, 3}},
      {"a single letter shows at the first step, silently", "x", 0.06, {"x", "x"}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = Beeps();
    m_typewriter->TypeText(c.text);
    EXPECT_EQ(m_label->shown(), "");
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i + 1));
      Step(1, c.delta);
      EXPECT_EQ(m_label->shown(), c.shown[i]);
      EXPECT_EQ(Beeps() - before, c.beeps[i]);
    }
    EXPECT_TRUE(m_typewriter->isFinished());
  }
}

TEST_F(TypewriterTest, ADisabledTypewriterTypesNothingAndThenCatchesUpOneLetterAFrame) {
  m_typewriter->TypeText("abcd");
  Step(1, 0.05);   // the first step: no letter yet
  m_typewriter->SetEnabled(false);
  Step(10, 0.1);   // a second of an open pause menu
  EXPECT_EQ(m_label->shown(), "");
  EXPECT_EQ(m_typewriter->counter, 1);
  m_typewriter->SetEnabled(true);
  for (const char* expected : {"a", "ab", "abcd"}) {
    Step(1, engine::test::FRAME);
    EXPECT_EQ(m_label->shown(), expected);
  }
}

TEST_F(TypewriterTest, InstantTextShowsTheWholeTextAtTheNextStep) {
  m_typewriter->TypeText("hello");
  Step(2, 0.06);
  ASSERT_EQ(m_label->shown(), "h");
  m_typewriter->InstantText();
  Step(1, 0.001);
  EXPECT_EQ(m_label->shown(), "hello");
}

/// A selector with the portraits "ghost" and "quib" and a name label, over a stub localisation table.
class PortraitSelectorTest : public engine::test::EngineTest {
protected:
  PortraitSelectorTest() {
    m_engine.App().GetState().contentPath = std::string(QUIB_TEST_FIXTURES) + "/content";
    engine::SceneObject& o = engine::SceneObject::Create("Portraits");
    m_selector = &o.AddComponent<PortraitSelector>();
    m_ghost = &engine::SceneObject::Create("ghost", &o);
    m_quib = &engine::SceneObject::Create("Quib", &o);
    m_name = &engine::SceneObject::Create("Name").AddComponent<StoredOvTxt>();
    m_selector->m_nameLabel = engine::Ref<OvUITxt>(*m_name);
  }

  std::vector<bool> Shown() const { return {m_ghost->ActiveSelf(), m_quib->ActiveSelf()}; }

  PortraitSelector* m_selector = nullptr;
  engine::SceneObject* m_ghost = nullptr;
  engine::SceneObject* m_quib = nullptr;
  StoredOvTxt* m_name = nullptr;
};

TEST_F(PortraitSelectorTest, IdsMatchWithoutCaseWhileTheNameShowsThePassedId) {
  LogCapture log;
  EXPECT_EQ(m_selector->portraitDictionary().size(), 2u);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false}));   // every portrait starts hidden
  struct Step {
    const char* id;
    std::vector<bool> shown;   // ghost, quib
    const char* name;
  };
  const Step steps[] = {
      {"GHOST", {true, false}, "THE GHOST"},
      {"ghost", {true, false}, "Ghost"},
      {"quib", {false, true}, "Quib"},
      {"QuIb", {false, true}, "QuIb"},   // no text for that key: the key itself
      {"Ghost", {true, false}, "Ghost"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.id);
    m_selector->DisplayPortrait(s.id);
    EXPECT_EQ(Shown(), s.shown);
    EXPECT_EQ(m_name->shown(), s.name);
  }
  EXPECT_EQ(m_selector->currentlyDisplayedPortrait(), "ghost");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PortraitSelectorTest, AnUnknownIdWarnsAndShowsNoPortraitWhileAnEmptyOneDoesNothing) {
  m_selector->DisplayPortrait("quib");
  LogCapture log;
  m_selector->DisplayPortrait("nobody");
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false}));
  ASSERT_EQ(log.Count(LogLevel::Warning), 1 + 1);   // the missing portrait, and the name key the table lacks
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "] Found no dialogue portrait for portraitId \"nobody\"."));
  m_selector->Hide("", false);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(PortraitSelectorTest, ASecondPortraitOfTheSameIdIsReportedAndLeftAsItWas) {
  engine::SceneObject& twin = engine::SceneObject::Create("GHOST", &m_selector->Object());
  LogCapture log;
  m_selector->DisplayPortrait("ghost");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "] PortraitSelector ghost has duplicate portraits."));
  EXPECT_TRUE(m_ghost->ActiveSelf());
  EXPECT_TRUE(twin.ActiveSelf());   // never taken, so never hidden
  m_selector->DisplayPortrait("quib");
  EXPECT_FALSE(m_ghost->ActiveSelf());
  EXPECT_TRUE(twin.ActiveSelf());
}

}  // namespace
}  // namespace game
