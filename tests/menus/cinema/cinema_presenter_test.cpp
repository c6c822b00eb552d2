// The slideshow: where it ends by the preference, the scene's flag and the level table (a table without
// the town's opening level ends at the title, with one error), the skip, the cross-fade and its length.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/settings/preferences.h"
#include "engine/ui/texture_widget.h"
#include "framework/places/app_controller.h"
#include "framework/services/generic_mb_service_registration.h"
#include "framework/services/service_locator.h"
#include "framework/startup/app_startup.h"
#include "input/buttons/button_code.h"
#include "input/buttons/button_input.h"
#include "input/buttons/i_input_source.h"
#include "menus/cinema/cinema_scene_presenter.h"
#include "menus/cinema/cinema_scene_view.h"
#include "tests/core/base/save_stub.h"
#include "tests/menus/place_recorder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/world/town_and_forest_levels.h"

namespace game {
namespace {

constexpr std::uint32_t CANCEL = Bits(ButtonCode::Cancel);
// Every step lasts this long, so a frame count times FRAME is the elapsed time in seconds.
constexpr double FRAME = 1.0 / 60.0;

// An input source whose mask the test sets by hand. It reports the same buttons every frame until
// `held` is changed.
class HeldButtons final : public engine::Component, public IInputSource {
public:
  std::uint32_t held = 0;
  std::uint32_t GetButtons() override { return held; }
};

using test::PlaceRecorder;

/// A fresh engine per run: input, the place recorder, a save stub and optionally a level table.
class CinemaRun {
public:
  explicit CinemaRun(bool openingRow = true) {
    AppStartup::SetAppStarted(true);
    m_places = &engine::SceneObject::Create("AppController").AddComponent<PlaceRecorder>();
    // Requests for a place now go to the recorder, which lists them in order instead of loading
    // anything.
    AppController::SetImpl(m_places);
    engine::SceneObject& input = engine::SceneObject::Create("Input");
    input.AddComponent<ButtonInput>();
    m_buttons = &input.AddComponent<HeldButtons>();
    ButtonInput::RegisterInputSource(*m_buttons);
    engine::SceneObject& services = engine::SceneObject::Create("Services");
    ServiceLocator& locator = services.AddComponent<ServiceLocator>();
    engine::SceneObject& save = engine::SceneObject::Create("Save", &services);
    m_save = &save.AddComponent<test::SaveStub>();
    locator.RegisterService<ISaveService>(save.AddComponent<GenericMBServiceRegistration<ISaveService>>());
    // "Introduction" is the level a new game opens with. Without its row the table still has a
    // level, but not the one the cinema looks for.
    if (openingRow)
      test::AddLevels(locator, {{"Town", WorldType::village, 1}, {"Introduction", WorldType::village, 0}});
    else
      test::AddLevels(locator, {{"Town", WorldType::village, 1}});
  }
  // Clears the static pointer before the members go, as the recorder it points to lives in
  // m_engine.
  ~CinemaRun() { AppController::SetImpl(nullptr); }

  /// A slideshow of `cards` cards holding `hold` seconds each, woken in the next frame.
  CinemaScenePresenter& MakeCinema(int cards, float hold, bool forceToTitle = false) {
    engine::SceneObject& o = engine::SceneObject::Create("CinemaScene");
    CinemaSceneView& view = o.AddComponent<CinemaSceneView>();
    for (int i = 0; i < cards; ++i) {
      auto& card = engine::SceneObject::Create("Card", &o).AddComponent<engine::ui::TextureWidget>();
      card.SetAlpha(1.0f);   // the scene may leave them shown; the cinema hides them first
      view.m_cinemaCards.emplace_back(card);
      // Kept so that tests can read each card's alpha while the cinema runs.
      m_cards.push_back(&card);
    }
    CinemaScenePresenter& cinema = o.AddComponent<CinemaScenePresenter>();
    // Setting these after AddComponent is early enough, because the presenter does not wake until
    // the next frame.
    cinema.m_secondsForEachCard = hold;
    cinema.forceToTitleScreen = forceToTitle;
    return cinema;
  }
  // The mask applies to all of the frames and stays set afterwards, so releasing a button takes
  // another call with 0.
  void Frame(std::uint32_t held = 0, int frames = 1) {
    m_buttons->held = held;
    engine::test::StepFrames(m_engine, frames, FRAME);
  }
  /// Frames until a place is asked for, at most `limit`.
  int FramesUntilLeaving(int limit) {
    // Steps with no button held. A result equal to `limit` can also mean that the cinema never
    // left, and a place already recorded gives 0.
    int frames = 0;
    while (m_places->places.empty() && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }
  void SetPreference(int value) {
    // Call this before the cinema runs; the tests set it before they create the presenter.
    m_engine.Service<engine::Preferences>().SetInt(CinemaScenePresenter::SHOW_CINEMATIC_DUE_TO_IDLE, value);
  }

  // Declared first, so it is built before and destroyed after the other members. The raw pointers
  // below refer to objects inside it and own nothing.
  engine::Engine m_engine;
  PlaceRecorder* m_places = nullptr;
  HeldButtons* m_buttons = nullptr;
  test::SaveStub* m_save = nullptr;
  std::vector<engine::ui::TextureWidget*> m_cards;
};

TEST(Cinema, WhereItEnds) {
  struct Case {
    const char* name;
    int preference;   // -1: absent
    bool force;
    bool openingRow;
    const char* place;
    const char* levelId;
    int errors;
  };
  // Only a stored 0 leads to the game: a missing preference counts like 1 and ends at the title.
  // The scene's flag overrides a 0, and a missing opening level turns the same 0 into the title
  // plus one error.
  const Case cases[] = {
      {"no preference", -1, false, true, "title", "", 0},
      {"sent by the idle title", 1, false, true, "title", "", 0},
      {"a new game", 0, false, true, "gameplay", "Introduction", 0},
      {"the ending always goes to the title", 0, true, true, "title", "", 0},
      {"no opening level in the table", 0, false, false, "title", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture logs;
    CinemaRun run(c.openingRow);
    // The absent case must write nothing, since a stored value would choose an ending of its own.
    if (c.preference >= 0) run.SetPreference(c.preference);
    CinemaScenePresenter& cinema = run.MakeCinema(1, 0.5f, c.force);
    // One card held for 0.5 s takes 0.5 + 1 + 1 = 2.5 s, about 150 frames, so 600 leaves ample
    // room.
    run.FramesUntilLeaving(600);
    // Another half second in which a second request for a place would show up in the list.
    run.Frame(0, 30);
    EXPECT_EQ(run.m_places->places, (std::vector<std::string>{c.place})) << "once";
    EXPECT_EQ(run.m_save->levelData().currentLevelId, c.levelId);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), c.errors);
    if (c.errors > 0) {
      EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Error, "level"));
    }
    EXPECT_TRUE(logs.Has(engine::LogLevel::Info, std::string("Cinema ends at ") + c.place));
    EXPECT_FALSE(cinema.IsEnabled());
  }
}

TEST(Cinema, NCardsEndAfterNTimesHoldAndFadePlusTheLastFadeOut) {
  for (int cards : {1, 3}) {
    SCOPED_TRACE(cards);
    engine::test::LogCapture logs;
    CinemaRun run;
    run.MakeCinema(cards, 2.0f);
    // With a fade of one second, one card takes 1 * (2 + 1) + 1 = 4 s or 240 frames, give or take
    // 4; three cards take 10 s or 600 frames, give or take 8.
    const int frames = run.FramesUntilLeaving(3000);
    // Each fade and hold may end a frame late, as the frame times add up to its length.
    EXPECT_NEAR(frames * FRAME, cards * (2.0 + 1.0) + 1.0, (2 * cards + 2) * FRAME);
    for (int i = 1; i <= cards; ++i)
      EXPECT_TRUE(logs.Has(engine::LogLevel::Info, "Cinema card " + std::to_string(i) + " of " + std::to_string(cards)));
  }
}

TEST(Cinema, DuringACrossFadeTheTwoCardsAddUpToOneAndTheOthersAreHidden) {
  CinemaRun run;
  run.MakeCinema(3, 0.25f);
  bool sawCrossFade = false;
  // The first cross-fade runs from about 1.25 s to 2.25 s and the second starts at 2.5 s, so 200
  // frames, or 3.3 s, cover the first and most of the second.
  for (int f = 0; f < 200 && run.m_places->places.empty(); ++f) {
    run.Frame();
    int shown = 0;
    float sum = 0.0f;
    for (const engine::ui::TextureWidget* card : run.m_cards) {
      shown += card->alpha() > 0.0f ? 1 : 0;
      sum += card->alpha();
    }
    // A single visible card may be in the opening fade, where the sum is rightly below 1, so only
    // frames with two or more cards are checked.
    if (shown >= 2) {
      sawCrossFade = true;
      EXPECT_EQ(shown, 2) << "frame " << f;
      EXPECT_NEAR(sum, 1.0f, 1e-5f) << "frame " << f;
    }
  }
  // Without this the test would pass even if no two cards ever overlapped.
  EXPECT_TRUE(sawCrossFade);
}

TEST(Cinema, CancelDuringTheFirstFadeInFadesThatCardOutFromWhereItIsAndLeavesOnce) {
  CinemaRun run;
  run.MakeCinema(3, 5.0f);
  run.Frame(0, 31);   // the first frame starts, then half a second of fade-in
  // About 0.5, as 30 of the 60 frames of the fade-in have passed.
  const float reached = run.m_cards[0]->alpha();
  ASSERT_GT(reached, 0.4f);
  ASSERT_LT(reached, 0.6f);
  run.Frame(CANCEL);
  // Releases the button, so the next CANCEL counts as a new press and not as the same one still
  // held.
  run.Frame(0);
  EXPECT_LT(run.m_cards[0]->alpha(), reached) << "fading out, not in";
  run.Frame(CANCEL);   // a second press changes nothing
  const int frames = run.FramesUntilLeaving(600);
  // The card fades out at the speed it faded in, so an alpha of 0.5 needs about 0.5 s. Two of
  // those frames were already stepped above, which leaves about 28. A fade restarted by the second
  // press or begun from full alpha would take longer.
  EXPECT_NEAR(frames * FRAME, reached - 2 * FRAME, 3 * FRAME);
  run.Frame(0, 30);
  EXPECT_EQ(run.m_places->places, (std::vector<std::string>{"title"}));
}

}  // namespace
}  // namespace game
