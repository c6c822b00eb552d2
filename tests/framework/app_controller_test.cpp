/*
 * Checks navigation between places. A place owned by the active controller is handed to it
 * directly; any other scene place is loaded through a transition chain and kept pending until the
 * next controller becomes active. Fake controllers write each call they get to a shared log, a
 * scene builder records the scenes loaded, and a listener records the place events, so every test
 * can compare the exact order. A load requested by a navigation is carried out in a later Step,
 * which is why the loaded list is read only after stepping. Tests that need a chain still under
 * way install a ten-second scene-out.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/delegate.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/mvp/mb_presenter.h"
#include "framework/notifications/notification_bus.h"
#include "framework/overlay/screen_overlay.h"
#include "framework/places/app_controller.h"
#include "framework/places/loading_indicator.h"
#include "framework/places/pixel_places.h"
#include "framework/places/place_history.h"
#include "framework/places/scene_place_presenter_registry.h"
#include "framework/places/scene_transition_presenter.h"
#include "framework/transitions/timed_transition_base.h"
#include "framework/utils/framework_errors.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using Entries = std::vector<std::string>;
using engine::test::CallLog;

/// A place controller that owns one place name and records what the app controller asks of it.
class FakeController final : public MBPresenter, public PlaceController {
public:
  CallLog* log = nullptr;
  std::string owned;
  PlacePtr current;

  bool GoToPlace(PlacePtr place) override {
    // The name is read before the place is moved from.
    Note("goto " + place->placeName());
    current = std::move(place);
    return true;
  }
  // Place names are lower-cased when built, so the owned name must be given in lower case to
  // match.
  bool HasPlace(const PlacePtr& place) override { return place && place->placeName() == owned; }
  PlacePtr currentPlace() const override { return current; }
  Presenter& AsPresenter() override { return *this; }
  void Reset() override { Note("reset"); }
  void Go() override { Note("go"); }

protected:
  void DoBind() override { Note("bind"); }
  void DoUnbind() override { Note("unbind"); }

private:
  void Note(const std::string& what) {
    // The object's name goes in front, so one log can show the order of calls across several
    // controllers. Without a log nothing is recorded.
    if (log) log->Add(Object().Name() + " " + what);
  }
};

/// A place that is not a scene.
class MenuPlace final : public AbstractPlace {
public:
  MenuPlace() : AbstractPlace("options") {}
};

/// A scene-out that takes ten seconds, so a chain is still running at the next navigation.
class SlowStep final : public TimedTransitionBase {
protected:
  void SetDisplayPctComplete(float) override {}
};

class SlowScenes final : public SceneTransitionPresenterSpi {
public:
  TransitionPtr PrepareSceneOut() override {
    auto t = std::make_shared<SlowStep>();
    // Only the scene-out gets the long duration; the scene-in keeps the default of its base.
    t->SetDur(10.0f);
    return t;
  }
  TransitionPtr PrepareSceneIn() override { return std::make_shared<SlowStep>(); }
  void PositionForCamera(engine::Camera*) override {}
  void DisplayLoading(bool) override {}
};

struct PlaceEvents : Trackable {
  std::vector<std::string> names;
  void OnPlace(const PlaceChangedEvent& e) { names.push_back(e.place() ? e.place()->placeName() : "null"); }
};

class AppControllerTest : public engine::test::EngineTest {
protected:
  AppControllerTest() {
    // Scenes are loaded by their position here, and the places carry the same numbers: title is 1,
    // gameplay 3 and map 5. Changing the order would load the wrong scenes.
    m_engine.Scenes().SetBuildList({"init", "title", "cinema", "gameplay", "end", "map", "cinema_end"});
    // Recording the name stands for building the scene; returning true reports success.
    m_engine.Scenes().SetBuilder([this](engine::Scene&, const std::string& name, int) {
      m_loaded.push_back(name);
      return true;
    });
    EventBus::instance().AddListener(m_events, &PlaceEvents::OnPlace);
  }
  // The cast is unchecked, so it holds only while the installed implementation is the default one.
  DefaultAppControllerImpl& Impl() { return static_cast<DefaultAppControllerImpl&>(AppController::impl()); }
  FakeController& Controller(const char* name, const char* owned) {
    auto& c = engine::SceneObject::Create(name).AddComponent<FakeController>();
    // The log is attached after the component is added, so calls made during the adding leave no
    // entry.
    c.log = &m_log;
    c.owned = owned;
    return c;
  }

  std::vector<std::string> m_loaded;
  PlaceEvents m_events;
};

TEST(Place, NamesAreLowerCasedAtConstructionAndParametersCompareByIdentity) {
  const IndexedScenePlace upper("Title", 1), lower("title", 1);
  EXPECT_TRUE(upper.IsSamePlace(&lower));
  EXPECT_EQ(upper.ToString(), "Place(title, 1)");
  EXPECT_EQ(PixelPlaces::DEMO_THX()->placeName(), "end");

  IndexedScenePlace a("map", 5), b("map", 5);
  a.SetParam("level", std::make_shared<int>(3));
  b.SetParam("level", std::make_shared<int>(3));
  EXPECT_FALSE(a.IsSamePlace(&b));   // equal values boxed apart
  // Both places now hold the same pointer, and that is what makes the parameters equal.
  b.SetParam("level", a.GetParam("level"));
  EXPECT_TRUE(a.IsSamePlace(&b));
  EXPECT_FALSE(a.IsSamePlace(nullptr));
  MenuPlace menu;
  EXPECT_EQ(menu.ToString(), "Place[options]");
}

TEST_F(AppControllerTest, HistoryKeepsOneEntryPerConsecutivePlace) {
  auto a = std::make_shared<IndexedScenePlace>("a", 1);
  auto b = std::make_shared<IndexedScenePlace>("b", 2);
  struct Case { const char* name; std::vector<PlacePtr> pushes; std::size_t kept; };
  // "A" and "a" are the same place, so the second push is dropped. Only neighbours are compared,
  // which is why returning to A after B adds a third entry.
  const Case cases[] = {
      {"A, A", {a, std::make_shared<IndexedScenePlace>("A", 1)}, 1},
      {"A, B, A", {a, b, a}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The history is shared by the whole process, so each case has to start by emptying it.
    PlaceHistory::ClearHistory();
    for (const PlacePtr& p : c.pushes) PlaceHistory::PushPlace(p);
    EXPECT_EQ(PlaceHistory::history().size(), c.kept);
  }
  PlaceHistory::ClearHistory();
  EXPECT_EQ(PlaceHistory::PopPlace(), nullptr);
  try {
    PlaceHistory::PushPlace(nullptr);
    // Reached only when nothing was thrown; it fails the test and leaves it.
    FAIL() << "a null place was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Place cannot be null");
  }
}

TEST_F(AppControllerTest, AnOwnedPlaceIsHandedToTheActiveControllerAndLoadsNothing) {
  FakeController& title = Controller("title", "titlescene");
  AppController::ChangeActiveController(&title);
  // Drops the entries made by the activation, leaving only what the navigation causes.
  m_log.Clear();
  EXPECT_TRUE(AppController::GoToPlaceAsync(std::make_shared<IndexedScenePlace>("TitleScene", 1)));
  Step();
  // The place names scene 1 by its number, but ownership is checked first: the controller gets it,
  // without being bound again, and no scene is loaded.
  EXPECT_EQ(m_log.Take(), (Entries{"title goto titlescene"}));
  EXPECT_EQ(m_events.names, (Entries{"titlescene"}));
  EXPECT_TRUE(m_loaded.empty());
  EXPECT_TRUE(title.isBound());
  EXPECT_TRUE(Impl().forceNextLoadAsync());   // kept for the next load that happens

  // The title does not own the map, so a load starts, uses up the flag left by the earlier
  // asynchronous request and clears it.
  AppController::GoToPlace(PixelPlaces::MAP());
  EXPECT_NE(Impl().asyncLoadOp(), nullptr);
  EXPECT_FALSE(Impl().forceNextLoadAsync());
}

TEST_F(AppControllerTest, APlaceThatIsNoSceneWarnsAfterItsEventAndReturnsFalse) {
  engine::test::LogCapture logs;
  FakeController& title = Controller("title", "titlescene");
  AppController::ChangeActiveController(&title);
  EXPECT_FALSE(AppController::GoToPlace(std::make_shared<MenuPlace>()));
  // The event goes out even though the navigation then fails, so listeners can hear of a place
  // that was never reached.
  EXPECT_EQ(m_events.names, (Entries{"options"}));
  EXPECT_TRUE(logs.Has(engine::LogLevel::Warning,
                       "[0]DefaultAppControllerImpl::LoadSceneAndPlace not a SCENE PLACE: options"));
  EXPECT_TRUE(title.isBound());
  // This throws even with a controller active: the question is not passed on to it.
  EXPECT_THROW(AppController::HasPlace(PixelPlaces::MAP()), NotSupportedError);
}

TEST_F(AppControllerTest, ASceneLoadHandsItsPlaceToTheNextControllerOnce) {
  engine::test::LogCapture logs;
  FakeController& title = Controller("title", "titlescene");
  AppController::ChangeActiveController(&title);
  m_log.Clear();
  EXPECT_TRUE(AppController::GoToPlace(PixelPlaces::MAP()));   // the default chain runs the load at once
  // The old controller is unbound as the load is requested, before the scene itself is loaded in
  // the next Step.
  EXPECT_EQ(m_log.Take(), (Entries{"title unbind"}));
  EXPECT_EQ(Impl().activeSceneTransition(), nullptr);
  EXPECT_TRUE(logs.Has(engine::LogLevel::Info, "AppController: loading Place(map, 5) (sync)"));
  Step();
  EXPECT_EQ(m_loaded, (Entries{"map"}));

  FakeController& map = Controller("map", "map");
  AppController::ChangeActiveController(&map);
  AppController::ChangeActiveController(&map);   // the active one again: nothing
  // The pending place arrives only after reset and bind, so a controller can rely on being bound
  // when it is told where to go.
  EXPECT_EQ(m_log.Take(), (Entries{"map reset", "map bind", "map goto map"}));
  FakeController& other = Controller("other", "other");
  AppController::ChangeActiveController(&other);
  // The pending place was used up by the map controller, so the next one gets a plain go.
  EXPECT_EQ(m_log.Take(), (Entries{"map unbind", "other reset", "other bind", "other go"}));
  EXPECT_EQ(AppController::currentPlace(), nullptr);   // "other" never went to a place
}

TEST_F(AppControllerTest, ANavigationDuringASlowSceneOutCompletesTheOldChainWithItsLoad) {
  engine::test::LogCapture logs;
  SceneTransitionPresenter::SetImpl(std::make_shared<SlowScenes>());
  AppController::GoToPlace(PixelPlaces::TITLE());
  // Holding the first chain here keeps it alive, so that its completion can be checked after the
  // second navigation has replaced it.
  TransitionPtr first = Impl().activeSceneTransition();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(logs.HasContaining(engine::LogLevel::Info, "Place(title, 1)"));
  AppController::GoToPlace(PixelPlaces::MAP());
  // The old chain is completed, not thrown away: its remaining steps run, and the title load is
  // among them.
  EXPECT_TRUE(first->isTransitionComplete());
  EXPECT_TRUE(logs.Has(engine::LogLevel::Info, "AppController: loading Place(title, 1) (sync)"));
  ASSERT_NE(Impl().activeSceneTransition(), nullptr);   // the new chain, still in its scene-out
  EXPECT_NE(Impl().activeSceneTransition(), first);
  // Pointers are compared here, so this relies on PixelPlaces returning the same object on each
  // call.
  EXPECT_EQ(Impl().nextPlace(), PixelPlaces::MAP());
  Step();
  // One frame is far less than ten seconds, so the map's load is still waiting behind its
  // scene-out.
  EXPECT_EQ(m_loaded, (Entries{"title"}));
}

TEST_F(AppControllerTest, AControllerDestroyedByADirectLoadReadsAsNone) {
  FakeController& title = Controller("title", "titlescene");
  title.current = PixelPlaces::TITLE();
  AppController::ChangeActiveController(&title);
  EXPECT_EQ(AppController::currentPlace(), PixelPlaces::TITLE());
  // This load bypasses the app controller, which is not told that its active controller goes away
  // with the old scene. It must then report none instead of following a dead pointer.
  m_engine.Scenes().LoadScene(5);   // what the tally or the map options do
  Step(2);
  EXPECT_EQ(Impl().activeController(), nullptr);
  EXPECT_EQ(AppController::currentPlace(), nullptr);
  EXPECT_TRUE(Impl().Object().IsPersistent());
  // Navigation must also work with no active controller to ask or unbind.
  EXPECT_TRUE(AppController::GoToPlace(PixelPlaces::TITLE()));
}

TEST_F(AppControllerTest, SkippingTransitionsLoadsAtOnceAndAnAsyncLoadReportsItsProgress) {
  engine::test::LogCapture logs;
  SceneTransitionPresenter::SetImpl(std::make_shared<SlowScenes>());   // a scene-out that would take 10 s
  AppController::GoToPlaceWithoutTransitions(PixelPlaces::MAP());
  EXPECT_EQ(Impl().activeSceneTransition(), nullptr);
  EXPECT_TRUE(logs.Has(engine::LogLevel::Info, "AppController: loading Place(map, 5) (sync)"));
  EXPECT_EQ(AppController::loadProgress(), 0.0f);   // no asynchronous load
  Step();
  EXPECT_EQ(m_loaded, (Entries{"map"}));

  Impl().SetLoadScenesAsync(true);
  // Switching to asynchronous loads also raises the loading priority.
  EXPECT_EQ(m_engine.Scenes().BackgroundLoadingPriority(), engine::LoadPriority::High);
  AppController::GoToPlaceWithoutTransitions(PixelPlaces::GAMEPLAY());
  EXPECT_TRUE(logs.Has(engine::LogLevel::Info, "AppController: loading Place(gameplay, 3) (async)"));
  ASSERT_NE(Impl().asyncLoadOp(), nullptr);
  float last = AppController::loadProgress();
  EXPECT_LT(last, 1.0f);
  // The check runs on every step until the load is done, so a single drop in progress fails the
  // test. The limit keeps a load that never ends from hanging it.
  ASSERT_TRUE(StepUntil([&] {
    const float now = AppController::loadProgress();
    EXPECT_GE(now, last);   // never goes back
    last = now;
    return Impl().asyncLoadOp()->isDone();
  }, 10));
  EXPECT_EQ(AppController::loadProgress(), 1.0f);
  EXPECT_EQ(m_loaded, (Entries{"map", "gameplay"}));
}

TEST_F(AppControllerTest, StartAppGoesToTheDefaultPlaceOfTheTitleScene) {
  engine::test::LogCapture logs;
  AppController::StartApp();
  EXPECT_TRUE(logs.Has(engine::LogLevel::Info, "AppController: loading Place(default, 1) (sync)"));
  EXPECT_EQ(m_events.names, (Entries{"default"}));
  Step();
  // The place is called "default", but its number 1 selects the title scene.
  EXPECT_EQ(m_loaded, (Entries{"title"}));
  ASSERT_NE(Impl().nextPlace(), nullptr);   // waits for the title's presenter
  EXPECT_EQ(Impl().nextPlace()->ToString(), "Place(default, 1)");
}

TEST_F(AppControllerTest, ThePlaceRegistryFindsTheOwnerAndSkipsControllersThatDied) {
  FakeController& title = Controller("title", "titlescene");
  FakeController& map = Controller("map", "map");
  ScenePlacePresenterRegistry registry;
  const PlacePtr mapPlace = PixelPlaces::MAP();
  // The first lookup collects the controllers that exist by then, so both are created before it.
  EXPECT_EQ(registry.GetPresenterForPlace(std::make_shared<IndexedScenePlace>("TitleScene", 1)), &title);
  EXPECT_EQ(registry.GetPresenterForPlace(mapPlace), &map);
  // From here on the reference to the map controller is dangling and must not be used; the
  // registry has to notice the death by itself.
  engine::DestroyNow(map.Object());
  EXPECT_EQ(registry.GetPresenterForPlace(mapPlace), nullptr);

  FakeController& later = Controller("later", "map");   // made after the first use: only when registered
  EXPECT_EQ(registry.GetPresenterForPlace(mapPlace), nullptr);
  registry.RegisterPresenter(&later);
  EXPECT_EQ(registry.GetPresenterForPlace(mapPlace), &later);
  registry.UnregisterPresenter(&later);
  EXPECT_EQ(registry.GetPresenterForPlace(mapPlace), nullptr);
}

/// An indicator that records what it was asked to show.
class RecordingIndicator final : public LoadingIndicatorSpi {
public:
  std::vector<bool> shown;
  // Starting and stopping do nothing here, so the bus subscription tested below is handled by
  // LoadingIndicator and not by its implementation.
  void StartService() override {}
  void StopService() override {}
  void ShowLoadingIndicator(bool show) override { shown.push_back(show); }
};

TEST_F(AppControllerTest, TheLoadingIndicatorFollowsLoadingOnlyWhileStarted) {
  auto indicator = std::make_shared<RecordingIndicator>();
  LoadingIndicator::SetImpl(indicator);
  NotificationBus::SendWithBody("loading", true);   // not started: not heard
  LoadingIndicator::StartService();
  LoadingIndicator::StartService();                 // a second start adds no second handler
  NotificationBus::SendWithBody("loading", true);
  NotificationBus::SendWithBody("loading", false);
  LoadingIndicator::StopService();
  NotificationBus::SendWithBody("loading", true);
  // A second handler would have doubled both entries, and the messages sent before the start and
  // after the stop must be absent.
  EXPECT_EQ(indicator->shown, (std::vector<bool>{true, false}));

  // The default scene-transition presenter shows the indicator, then the overlay.
  SceneTransitionPresenter::DisplayLoading(true);
  // The service is stopped by now, so this entry comes from a direct call and not from the bus.
  EXPECT_EQ(indicator->shown.back(), true);
  EXPECT_FALSE(ScreenOverlay::IsHidden());
  SceneTransitionPresenter::DisplayLoading(false);
  EXPECT_EQ(indicator->shown.back(), false);
  EXPECT_TRUE(ScreenOverlay::IsHidden());
}

}  // namespace
}  // namespace game
