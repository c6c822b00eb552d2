// The press-start screen's input timing: which frame's Ok opens the slot menu (with its sound), when
// Cancel quits, what resets the idle timer and the one idle jump to the introduction.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/settings/preferences.h"
#include "engine/render/animator.h"
#include "framework/places/app_controller.h"
#include "framework/startup/app_startup.h"
#include "input/buttons/button_code.h"
#include "input/buttons/button_input.h"
#include "input/buttons/i_input_source.h"
#include "menus/title/title_scene_presenter.h"
#include "menus/title/title_scene_view.h"
#include "tests/menus/place_recorder.h"
#include "tests/presentation/audio/audio_test_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// Button masks as a source reports them: one mask describes a whole frame, and 0 means nothing is
// held.
constexpr std::uint32_t OK = Bits(ButtonCode::Ok);
constexpr std::uint32_t CANCEL = Bits(ButtonCode::Cancel);
constexpr std::uint32_t RUN = Bits(ButtonCode::Run);
constexpr std::uint32_t JUMP = Bits(ButtonCode::Jump);
constexpr double FRAME = 1.0 / 60.0;

/// Lines that contain `part`, at any level.
int Lines(const engine::test::LogCapture& logs, std::string_view part) {
  // Entries are counted, not occurrences: an entry that holds the part twice still adds one.
  int n = 0;
  for (const engine::LogEntry& e : logs.Entries())
    if (e.text.find(part) != std::string::npos) ++n;
  return n;
}

// The test writes `held`, and ButtonInput reads it through the source interface. The mask stays
// until the next write, so the same mask over several frames is one long hold, and a second press
// needs a frame without the button in between.
class HeldButtons final : public engine::Component, public IInputSource {
public:
  std::uint32_t held = 0;
  std::uint32_t GetButtons() override { return held; }
};

using test::PlaceRecorder;

// Declares the flags with their press-start values: `start` and `friends` on, the others left at
// the default. The only state has no transitions, so a test sees just the flags that were written.
const char* const TITLE_ANIMATOR = R"({"parameters": [
    {"name": "save", "type": "bool"}, {"name": "confirm", "type": "bool"}, {"name": "options", "type": "bool"},
    {"name": "credits", "type": "bool"}, {"name": "start", "type": "bool", "default": true},
    {"name": "friends", "type": "bool", "default": true}, {"name": "selected", "type": "bool"},
    {"name": "copy", "type": "bool"}],
  "states": [{"name": "Any"}]})";

class TitleInputTest : public test::AudioTest {
protected:
  // The place recorder and the button source are in place before a test creates its title, so even
  // the title's first frame reads the scripted mask and a jump lands in the recorder.
  void SetUp() override {
    AudioTest::SetUp();
    MakeManager();
    MakeListener();
    AppStartup::SetAppStarted(true);
    engine::SceneObject& app = engine::SceneObject::Create("AppController");
    m_places = &app.AddComponent<PlaceRecorder>();
    AppController::SetImpl(m_places);
    engine::SceneObject& input = engine::SceneObject::Create("Input");
    input.AddComponent<ButtonInput>();
    m_buttons = &input.AddComponent<HeldButtons>();
    ButtonInput::RegisterInputSource(*m_buttons);
  }
  // AppController holds a pointer to a component of this scene, so it is cleared before the base
  // tears down and cannot outlive the recorder.
  void TearDown() override {
    AppController::SetImpl(nullptr);
    AudioTest::TearDown();
  }

  /// The title scene, woken in the next frame with `heldOnFirstFrame` down.
  void MakeTitle(std::uint32_t heldOnFirstFrame, float idleSeconds = 20.0f) {
    // View, clips and animator are filled in before the presenter is added. The closing Frame is
    // the title's first, so whatever a test steps next is already the second frame.
    engine::SceneObject& o = engine::SceneObject::Create("TitleScene");
    TitleSceneView& view = o.AddComponent<TitleSceneView>();
    view.m_titleMusic = MakeClip(1.0f, "title");
    view.m_pressAnyKeySfx = MakeClip(0.2f, "press");
    // The default of 20 s is 1200 frames, far more than the tests that use it step, so no idle
    // jump interferes with them.
    view.m_idleStartScreenTime = idleSeconds;
    m_animator = &o.AddComponent<engine::Animator>();
    m_animator->SetController(engine::AnimatorController::Parse(TITLE_ANIMATOR, "title.json"));
    view.m_titleMenuAnimator = engine::Ref<engine::Animator>(*m_animator);
    m_title = &o.AddComponent<TitleScenePresenter>();
    Frame(heldOnFirstFrame);
  }
  // The mask is set before stepping, so every one of the frames sees it.
  void Frame(std::uint32_t held, int frames = 1) {
    m_buttons->held = held;
    Step(frames, FRAME);
  }
  /// Voices started over one frame with `held` down.
  std::size_t VoicesOver(std::uint32_t held) {
    // A difference of list sizes, so it is right only while no older voice leaves the list in that
    // frame. Each case here lasts at most five frames, less than the 12 frames of the 0.2 s press
    // clip.
    const std::size_t before = engine::Audio::Voices().size();
    Frame(held);
    return engine::Audio::Voices().size() - before;
  }
  int Preference() {
    // The fallback of -1 tells a preference that was never written from a stored value.
    return engine::Engine::Current().Service<engine::Preferences>().GetInt(
        TitleScenePresenter::SHOW_CINEMATIC_DUE_TO_IDLE, -1);
  }

  PlaceRecorder* m_places = nullptr;
  HeldButtons* m_buttons = nullptr;
  engine::Animator* m_animator = nullptr;
  TitleScenePresenter* m_title = nullptr;
};

TEST_F(TitleInputTest, OkOpensTheSlotMenuFromTheSecondFrameOnWithItsSound) {
  struct Case {
    const char* name;
    std::uint32_t firstFrame;
    std::vector<std::uint32_t> frames;   // after the first
    bool opens;
  };
  // In the first row Ok goes down on the title's first frame and the three later frames only
  // continue that hold, so the menu stays shut. In the second row the press falls on frame two,
  // the earliest that counts.
  const Case cases[] = {
      {"Ok held from the first frame", OK, {OK, OK, OK}, false},
      {"Ok pressed on the second frame", 0, {OK}, true},
      {"Ok pressed later", 0, {0, 0, OK}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture logs;
    MakeTitle(c.firstFrame);
    EXPECT_EQ(Lines(logs, "Title screen ready"), 1);
    // Counting starts after MakeTitle, so the title music begun in the first frame is not taken
    // for the press sound.
    std::size_t voices = 0;
    for (std::uint32_t held : c.frames) voices += VoicesOver(held);
    EXPECT_EQ(m_title->filesVisible(), c.opens);
    EXPECT_EQ(m_title->shownFiles(), c.opens);
    EXPECT_EQ(Lines(logs, "Save slot menu opened"), c.opens ? 1 : 0);
    EXPECT_EQ(voices, c.opens ? 1u : 0u) << "the press sound";
    EXPECT_FALSE(m_animator->GetBool("confirm"));
    // The next case needs a single title and a fresh press, so the old title goes and one frame
    // passes with nothing held.
    engine::DestroyNow(m_title->Object());
    Frame(0);
  }
}

TEST_F(TitleInputTest, CancelQuitsOnlyOnThePressStartScreen) {
  MakeTitle(0);
  Frame(OK);
  ASSERT_TRUE(m_title->filesVisible());
  Frame(CANCEL);
  EXPECT_FALSE(engine::Application::IsQuitRequested()) << "the slot menu handles its own Cancel";

  m_title->ShowStart();
  EXPECT_FALSE(m_title->filesVisible());
  EXPECT_TRUE(m_title->friendsVisible());
  // Cancel has been down since the slot menu frame; without this release the next line would
  // continue the old hold instead of pressing again.
  Frame(0);
  Frame(CANCEL);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(TitleInputTest, IdleJumpsToTheCinemaOnceAndOnlyAButtonOtherThanRunResetsTheTimer) {
  MakeTitle(0, 1.0f);
  Frame(RUN, 50);   // a lone Run, held by an idle controller, is no press
  Frame(JUMP);      // a button starts the wait again
  EXPECT_LT(m_title->idleStartScreenElapsedTime(), 0.05f);
  // 50 frames are 0.83 s, short of the 1 s wait. Had Jump not restarted the timer, the 50 frames
  // before it would have brought the total to about 1.7 s and the jump would already be recorded.
  Frame(0, 50);
  EXPECT_TRUE(m_places->places.empty()) << "not yet a second since the jump";
  EXPECT_EQ(Preference(), -1);
  // Now 65 frames, or 1.08 s, have passed since Jump, which is over the limit.
  Frame(0, 15);
  EXPECT_EQ(m_places->places, (std::vector<std::string>{"cinema"}));
  EXPECT_EQ(Preference(), 1) << "the cinema goes back to the title";
  // Two more seconds are twice the wait, enough for a second jump to show.
  Frame(0, 120);
  EXPECT_EQ(m_places->places.size(), 1u) << "asked for once";
}

TEST_F(TitleInputTest, TheIdleTimerResumesAfterTheSlotMenuCloses) {
  MakeTitle(0);
  Frame(0, 30);
  const float before = m_title->idleStartScreenElapsedTime();
  Frame(OK);
  Frame(0, 100);   // the menu stops the timer, and the Ok that opened it counted for nothing
  m_title->ShowStart();
  Frame(0);
  // Only the one frame after ShowStart is added. Counting the menu's 100 frames would give about
  // 1.67 s more, and a reset by Ok would lose the half second gathered before; the tolerance
  // covers float rounding.
  EXPECT_NEAR(m_title->idleStartScreenElapsedTime(), before + FRAME, 1e-4);
}

TEST_F(TitleInputTest, WithoutTitleMusicTheTitleWarnsAndStillStarts) {
  engine::test::LogCapture logs;
  // Built by hand because MakeTitle would supply the music; this view has no clips and no animator
  // either.
  engine::SceneObject& o = engine::SceneObject::Create("TitleScene");
  o.AddComponent<TitleSceneView>();
  m_title = &o.AddComponent<TitleScenePresenter>();
  Frame(0);
  // The leading bracket ties the match to the start of the message, right after the closing
  // bracket of its prefix.
  EXPECT_EQ(Lines(logs, "] TitleManager is missing titleMusic."), 1);
  EXPECT_EQ(Lines(logs, "Title screen ready"), 1);
}

}  // namespace
}  // namespace game
