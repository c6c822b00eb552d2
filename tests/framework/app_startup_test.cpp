/*
 * Boots an application from scenes built in code and checks when the starter runs, how often, and
 * which place is current afterwards. The fixture maps scene names to functions that fill them;
 * opening one by index builds its objects, and the frames stepped after that let the delay, the
 * logo clip and the presenters do their work. Two tests instead build a separate engine for each
 * case, because a start happens once per engine. Results are read from the starter's counter,
 * captured log lines, the list of loaded scenes and static members of the components, since the
 * test holds no reference to objects a scene function creates.
 */
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/video_player.h"
#include "framework/places/app_controller.h"
#include "framework/places/place_history.h"
#include "framework/scenes/scene_presenter.h"
#include "framework/services/auto_init_service.h"
#include "framework/services/generic_mb_service_registration.h"
#include "framework/services/service_loader.h"
#include "framework/services/service_locator.h"
#include "framework/startup/app_startup.h"
#include "framework/startup/logo_video.h"
#include "framework/startup/register_app_flow_types.h"
#include "input/buttons/button_input.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::SceneObject;

/// Counts starts; optionally throws, as a starter whose service load failed.
class CountingStarter final : public AppStarter {
public:
  int starts = 0;
  bool fail = false;
  void StartApp() override {
    // Counted before the throw, so a failing start shows as one attempt and a retry would show as
    // two.
    ++starts;
    if (fail) throw std::runtime_error("InitService failed");
  }
};

/// A button source the test holds buttons on.
class HeldButtons final : public engine::Component, public IInputSource {
public:
  // The button bits reported at every poll. A test changes them between frames, and 0 means
  // nothing is held.
  std::uint32_t held = 0;
  std::uint32_t GetButtons() override { return held; }
};

/// Records whether the application counted as started when its object woke.
class WakeProbe final : public engine::Component {
public:
  // Points at the running fixture's list. It is null outside a fixture, and Awake then records
  // nothing.
  static inline std::vector<bool>* seen = nullptr;
  void Awake() override {
    if (seen) seen->push_back(AppStartup::appStarted());
  }
};

/// A scene presenter whose scene initialisation takes one frame and may throw.
class SlowInitPresenter final : public ScenePresenter<NoModel, EmptyView> {
public:
  // Static because the presenter is created inside the scene load: a test has to set this before
  // it opens the scene.
  static inline bool throwInInit = false;
  static inline int binds = 0;   // over every instance: a presenter of a replaced scene is gone
  static inline int allResets = 0;
  int resets = 0;
  // Counts for this instance and for all instances, then lets the base class do the real reset.
  // The total still tells whether any reset happened when the presenter itself is already gone.
  void Reset() override {
    ++resets;
    ++allResets;
    ScenePresenter::Reset();
  }

protected:
  void DoBind() override { ++binds; }
  // The wait comes first, so there is one frame in which a test can see the initialisation begun
  // but not finished. The flag is read after the wait, so the exception leaves the resumed
  // coroutine and not the call that started it.
  engine::Routine DoSceneInit() override {
    co_await engine::NextFrame();
    if (throwInInit) throw std::runtime_error("no level table");
  }
};

/// A boot service whose initialisation fails, as one reading a corrupt save would.
class FailingService final : public engine::Component, public AutoInitService {
public:
  // The fixture does not reset this counter, so a test that uses it has to set it to zero itself.
  static inline int inits = 0;
  void InitService(ServiceLocator&) override {
    ++inits;
    throw std::runtime_error("corrupt save");
  }
};

/// A scene presenter that refuses "closed" and sends "old" on to "new".
class RoutingPresenter final : public ScenePresenter<NoModel, EmptyView> {
protected:
  // The place comes by reference, so an override can swap it as well as refuse it by returning
  // false. A null place passes both checks and is accepted.
  bool DoGoTo(PlacePtr& place) override {
    if (place && place->placeName() == "closed") return false;
    if (place && place->placeName() == "old") place = std::make_shared<IndexedScenePlace>("new", 1);
    return true;
  }
};

/// Scenes built in code: each build-list name maps to a function filling the scene.
class StartupTest : public engine::test::EngineTest {
protected:
  using Build = std::function<void(engine::Scene&)>;

  StartupTest() {
    RegisterAppFlowTypes(m_engine.Service<engine::TypeRegistry>());
    // The position in this list is the index Open takes: 0 is "init" and 1 is "title".
    m_engine.Scenes().SetBuildList({"init", "title", "cinema", "gameplay"});
    m_engine.Scenes().SetBuilder([this](engine::Scene& scene, const std::string& name, int) {
      // Recorded before the lookup, so m_loaded lists every load in order, including a scene no
      // test has filled. Such a scene is simply empty, and the load still succeeds.
      m_loaded.push_back(name);
      auto it = m_scenes.find(name);
      if (it != m_scenes.end()) it->second(scene);
      return true;
    });
    WakeProbe::seen = &m_seen;
    SlowInitPresenter::throwInInit = false;
    SlowInitPresenter::binds = 0;
    SlowInitPresenter::allResets = 0;
  }
  // The destructor body runs before the members are destroyed, so the probe's pointer is cleared
  // while m_seen still exists.
  ~StartupTest() override { WakeProbe::seen = nullptr; }

  // Creates the object asleep, so a scene function can add components and wire them together
  // before they wake.
  SceneObject& Make(engine::Scene& scene, const char* name) {
    return m_engine.CreateObjectAsleep(name, nullptr, &scene);
  }
  // Asks for the scene and runs the scene manager's end-of-frame work straight away, so the caller
  // needs no Step for the load itself.
  void Open(int index) {
    m_engine.Scenes().LoadScene(index);
    m_engine.Scenes().ProcessEndOfFrame();
  }
  /// A boot scene with an AppStartup (delay `delay`) and a logo, with or without a player.
  void BootScene(float delay, bool withPlayer) {
    // The delay and the player choice are copied because this function runs later, during the
    // load. m_starter is read only then, through the fixture, so a test may replace or reset it
    // any time before Open.
    m_scenes["init"] = [this, delay, withPlayer](engine::Scene& scene) {
      auto& startup = Make(scene, "AppStartup").AddComponent<PixelAppStartup>();
      startup.SetDelayStartSeconds(delay);
      startup.SetAppStarter(m_starter);
      SceneObject& logo = Make(scene, "Logo");
      auto& video = logo.AddComponent<LogoVideo>();
      video.SetAppStartup(&startup);
      if (withPlayer) {
        auto& player = logo.AddComponent<engine::VideoPlayer>();
        auto clip = std::make_shared<engine::VideoClip>();
        clip->frameCount = 48;   // two seconds
        clip->frameRate = 24.0f;
        clip->name = "Logo";
        // Off, so the clip does not begin by itself and it is the logo that starts it.
        player.SetPlayOnAwake(false);
        player.SetClip(clip);
        video.SetPlayer(&player);
      }
    };
  }
  /// The title scene: a probe, a marker and a presenter named "TitleScene".
  void TitleScene() {
    m_scenes["title"] = [this](engine::Scene& scene) {
      Make(scene, "Probe").AddComponent<WakeProbe>();
      Make(scene, "AutoLoadInit").AddComponent<AutoLoadInit>();
      // The object's name matters: the presenter derives its own place name from it in lower case,
      // "titlescene", and not from the scene name "title".
      SceneObject& o = Make(scene, "TitleScene");
      o.AddComponent<EmptyView>();
      o.AddComponent<SlowInitPresenter>();
    };
  }

  // Shared with the start-up component, so the counter can still be read once that object is gone.
  // Tests that want the default starter reset it before they open the scene.
  std::shared_ptr<CountingStarter> m_starter = std::make_shared<CountingStarter>();
  std::map<std::string, Build> m_scenes;
  std::vector<std::string> m_loaded;
  // One entry for each probe that woke, true if the application already counted as started.
  std::vector<bool> m_seen;
};

TEST_F(StartupTest, WithoutAPlayerTheAppStartsAtTheLogosFirstFrame) {
  // With a delay of 100 seconds the timer cannot be what starts the app within one step, so the
  // start must come from the logo finding no player.
  BootScene(100.0f, false);
  Open(0);
  Step();
  EXPECT_EQ(m_starter->starts, 1);
  EXPECT_TRUE(AppStartup::appStarted());
  Step();
  EXPECT_EQ(m_engine.Scenes().FindObject("AppStartup"), nullptr);   // its object is gone after the start
}

TEST_F(StartupTest, ButtonsSkipTheLogoExceptRunAlone) {
  struct Case { const char* name; std::uint32_t held; bool startedEarly; };
  const Case cases[] = {
      {"nothing held", 0, false},
      {"run alone", Bits(ButtonCode::Run), false},
      {"jump", Bits(ButtonCode::Jump), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;   // a fresh run each: the start happens once per engine
    RegisterAppFlowTypes(engine.Service<engine::TypeRegistry>());
    auto starter = std::make_shared<CountingStarter>();
    // These creations name no engine. They have to come after the local engine is constructed, so
    // that the objects land in it and not in the fixture's.
    SceneObject& startupObject = SceneObject::Create("AppStartup");
    auto& startup = startupObject.AddComponent<PixelAppStartup>();
    startup.SetDelayStartSeconds(100.0f);
    startup.SetAppStarter(starter);
    SceneObject& logo = SceneObject::Create("Logo");
    auto& player = logo.AddComponent<engine::VideoPlayer>();
    auto clip = std::make_shared<engine::VideoClip>();
    clip->frameCount = 48;
    clip->frameRate = 24.0f;
    player.SetPlayOnAwake(false);
    player.SetClip(clip);
    auto& video = logo.AddComponent<LogoVideo>();
    video.SetPlayer(&player);
    video.SetAppStartup(&startup);
    auto& pad = SceneObject::Create("Pad").AddComponent<HeldButtons>();
    ButtonInput::RegisterInputSource(pad);
    // Ten frames pass with nothing held, so the press arrives while the clip is playing, and ten
    // more give the logo time to react.
    engine::test::StepFrames(engine, 10);
    pad.held = c.held;
    engine::test::StepFrames(engine, 10);
    EXPECT_EQ(starter->starts, c.startedEarly ? 1 : 0);
    engine::test::StepFrames(engine, 120);   // past the clip's end
    // Every case ends at exactly one start. A skipped logo must not start the app again when its
    // clip would have ended, and the others start there, because the delay of 100 seconds is still
    // far off.
    EXPECT_EQ(starter->starts, 1);
  }
}

TEST_F(StartupTest, ALogoOrStartupThatDiedFirstStartsNothing) {
  enum class Dies { Nothing, Startup, Logo };
  struct Case { const char* name; bool withPlayer; Dies dies; int starts; };
  const Case cases[] = {
      {"both live: the clip's end starts the app", true, Dies::Nothing, 1},
      {"the start-up dies before a logo without a player", false, Dies::Startup, 0},
      {"the start-up dies before the clip ends", true, Dies::Startup, 0},
      {"the logo dies before its clip ends", true, Dies::Logo, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    RegisterAppFlowTypes(engine.Service<engine::TypeRegistry>());
    auto starter = std::make_shared<CountingStarter>();
    SceneObject& startupObject = SceneObject::Create("AppStartup");
    auto& startup = startupObject.AddComponent<PixelAppStartup>();
    startup.SetDelayStartSeconds(100.0f);
    startup.SetAppStarter(starter);
    // Asleep until WakeTree below, so the logo does not wake before its player is set and mistake
    // that for having none.
    SceneObject& logo = engine.CreateObjectAsleep("Logo");
    auto& video = logo.AddComponent<LogoVideo>();
    video.SetAppStartup(&startup);
    SceneObject& screen = SceneObject::Create("Screen");   // the player outlives the logo
    if (c.withPlayer) {
      auto& player = screen.AddComponent<engine::VideoPlayer>();
      auto clip = std::make_shared<engine::VideoClip>();
      clip->frameCount = 12;   // half a second
      clip->frameRate = 24.0f;
      player.SetPlayOnAwake(false);
      player.SetClip(clip);
      video.SetPlayer(&player);
    }
    engine.WakeTree(logo);
    // Only with a player. Without one the logo starts the app at its first frame, so a step here
    // would come too early for the case in which the start-up dies first.
    if (c.withPlayer) engine::test::StepFrames(engine, 5);   // the logo has subscribed and started the clip
    if (c.dies == Dies::Startup) engine::DestroyNow(startupObject);
    if (c.dies == Dies::Logo) engine::DestroyNow(logo);
    engine::test::StepFrames(engine, 120);   // well past the clip's end
    EXPECT_EQ(starter->starts, c.starts);
    // The first case leaves the flag set and the later ones expect it clear, so it must not carry
    // over from one engine to the next.
    EXPECT_EQ(AppStartup::appStarted(), c.starts == 1);
  }
}

TEST_F(StartupTest, TheDelayAndTheClipEndTogetherStartOnce) {
  // The delay is 1 second and the clip lasts 48 / 24 = 2 seconds. The 200 frames leave room for
  // both triggers, and whichever comes second must not start the app again.
  BootScene(1.0f, true);
  Open(0);
  Step(200);
  EXPECT_EQ(m_starter->starts, 1);
}

TEST_F(StartupTest, AThrowingStarterIsLoggedOnceAndTheBootDoesNotRetry) {
  engine::test::LogCapture logs;
  m_starter->fail = true;
  BootScene(0.0f, true);
  Open(0);
  Step(60);
  EXPECT_EQ(m_starter->starts, 1);
  // The flag is set although the starter threw: a failed start still counts as the one start.
  EXPECT_TRUE(AppStartup::appStarted());
  ASSERT_EQ(logs.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Error, "InitService failed"));
}

TEST_F(StartupTest, AThrowingInitServiceStillStartsOnceWithOneErrorLine) {
  engine::test::LogCapture logs;
  FailingService::inits = 0;
  m_starter.reset();   // the default starter, over the scene's real loader
  BootScene(0.0f, false);
  // A copy, taken before the entry is overwritten. The new function calls it, and going through
  // the map instead would make it call itself for ever.
  const Build boot = m_scenes["init"];
  m_scenes["init"] = [this, boot](engine::Scene& scene) {
    boot(scene);
    auto& locator = Make(scene, "ServiceLocator").AddComponent<ServiceLocator>();
    auto& loader = Make(scene, "ServiceLoader").AddComponent<PixelServiceLoader>();
    loader.SetServiceLocator(&locator);
    SceneObject& save = Make(scene, "SaveService");
    save.AddComponent<FailingService>();
    auto& registration = save.AddComponent<GenericMBServiceRegistration<FailingService>>();
    // The loader initialises what stands in this list, so the service has to be entered through
    // its registration component.
    loader.engineConfiguredServices().push_back(engine::Ref<MBServiceRegistration>(&registration));
  };
  TitleScene();
  Open(0);
  // A current place means the title's presenter has taken control, so the boot went on past the
  // failed service.
  ASSERT_TRUE(StepUntil([] { return AppController::currentPlace() != nullptr; }, 20));
  Step(60);   // nothing is retried later
  EXPECT_EQ(FailingService::inits, 1);
  EXPECT_EQ(m_loaded, (std::vector<std::string>{"init", "title"}));
  EXPECT_TRUE(AppStartup::appStarted());
  ASSERT_EQ(logs.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Error, "corrupt save"));
}

TEST_F(StartupTest, ABootSceneWithoutAServiceLoaderStillReachesTheTitle) {
  engine::test::LogCapture logs;
  m_starter.reset();   // the default starter
  BootScene(0.0f, false);
  TitleScene();
  Open(0);
  ASSERT_TRUE(StepUntil([] { return AppController::currentPlace() != nullptr; }, 20));
  EXPECT_EQ(m_loaded, (std::vector<std::string>{"init", "title"}));
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Error, "no ServiceLoader"));
  EXPECT_EQ(m_seen, (std::vector<bool>{true}));   // started before the title's objects woke
}

TEST_F(StartupTest, FromTheBootTheTitlePresenterTakesControlAndEndsTheFrameOnTheDefaultPlace) {
  m_starter.reset();
  BootScene(0.0f, false);
  TitleScene();
  int loadingOff = 0;
  struct LoadingListener : Trackable {
    int* count;
    void On(const Notification& n) {
      // Counts only the notifications whose body is false, the ones that turn loading off.
      if (!n.bodyAsBool()) ++*count;
    }
  } listener;
  listener.count = &loadingOff;
  NotificationBus::AddHandler(AppNotifications::LOADING, listener, &LoadingListener::On);
  engine::test::LogCapture quiet;
  Open(0);
  SlowInitPresenter* presenter = nullptr;
  // The pointer is assigned inside the condition so that stepping stops in the very frame the
  // presenter appears. The next checks need that frame, because the initialisation is over one
  // step later.
  ASSERT_TRUE(StepUntil([&] { return (presenter = m_engine.Scenes().FindComponent<SlowInitPresenter>()) != nullptr; }, 5));
  EXPECT_TRUE(presenter->sceneInitBegan());
  EXPECT_FALSE(presenter->Init());   // still initialising: starts nothing new
  EXPECT_EQ(presenter->resets, 1);
  Step();
  EXPECT_TRUE(presenter->Init());
  // The cast is unchecked and relies on the default controller implementation being installed.
  EXPECT_EQ(static_cast<DefaultAppControllerImpl&>(AppController::impl()).activeController(), presenter);
  EXPECT_EQ(loadingOff, 1);
  ASSERT_NE(presenter->currentPlace(), nullptr);
  EXPECT_EQ(presenter->currentPlace()->placeName(), "default");
  EXPECT_EQ(PlaceHistory::history().size(), 1u);
  EXPECT_EQ(presenter->resets, 2);   // its own initialisation, then the take-over

  // Going to the place that is already current succeeds but adds nothing to the history.
  EXPECT_TRUE(presenter->GoToPlace(presenter->currentPlace()));
  EXPECT_EQ(PlaceHistory::history().size(), 1u);
  // Ownership goes by the object's lower-case name: "titlescene" belongs to this presenter, while
  // the scene's name "title" and a null place do not.
  const PlacePtr owned = std::make_shared<IndexedScenePlace>("titlescene", 1);
  EXPECT_TRUE(presenter->HasPlace(owned));
  EXPECT_FALSE(presenter->HasPlace(std::make_shared<IndexedScenePlace>("title", 1)));
  EXPECT_FALSE(presenter->HasPlace(nullptr));
}

TEST_F(StartupTest, AScenePresenterMayRefuseOrReplaceAPlaceAndNamesItsDefaultPlaceAfterItsObject) {
  engine::test::LogCapture logs;
  // Set by hand because no boot scene runs here. Otherwise the presenter would send the engine to
  // "init" first, as happens when the title is opened directly.
  AppStartup::SetAppStarted(true);
  SceneObject& o = SceneObject::Create("Router");
  o.AddComponent<EmptyView>();
  auto& presenter = o.AddComponent<RoutingPresenter>();
  ASSERT_TRUE(StepUntil([&] { return presenter.currentPlace() != nullptr; }, 5));
  EXPECT_EQ(presenter.currentPlace()->ToString(),
            "Place(router, " + std::to_string(m_engine.Scenes().ActiveScene().BuildIndex()) + ")");

  // Empties the history but leaves "router" as the current place, so the sizes below count only
  // the moves made by the cases.
  PlaceHistory::ClearHistory();
  struct Case { const char* asked; const char* current; std::size_t history; };
  const Case cases[] = {
      {"closed", "router", 0},   // refused: nothing changes, and the answer is still true
      {"old", "new", 1},         // replaced before it is compared and kept
      {"new", "new", 1},         // the current place again
      {"other", "other", 2},     // no ownership check
  };
  // The cases share one presenter and must run in this order: "old" becomes "new" and is the first
  // entry, asking for "new" adds none, and "other" is the second.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    EXPECT_TRUE(presenter.GoToPlace(std::make_shared<IndexedScenePlace>(c.asked, 1)));
    EXPECT_EQ(presenter.currentPlace()->placeName(), c.current);
    EXPECT_EQ(PlaceHistory::history().size(), c.history);
  }
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);

  // The reference stays usable until the object is really removed. Asked in between, the presenter
  // logs an error and still returns a place, not null.
  engine::Destroy(o);   // marked, not yet gone
  const PlacePtr late = presenter.defaultPlace();
  EXPECT_EQ(late->placeName(), "");
  EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Error,
                                 "} Why are we getting the defaultPlace of a scene presenter that isn't active in the "
                                 "scene? Loaded Level is "));
}

TEST_F(StartupTest, ATitleOpenedDirectlyBootsOnceAndItsPresenterDoesNothing) {
  engine::test::LogCapture logs;
  TitleScene();
  int loadingSent = 0;
  struct LoadingListener : Trackable {
    int* count;
    void On(const Notification&) { ++*count; }
  } listener;
  listener.count = &loadingSent;
  NotificationBus::AddHandler(AppNotifications::LOADING, listener, &LoadingListener::On);
  // Index 1 is the title, so nothing has booted yet. The marker and the presenter both notice, yet
  // "init" is loaded only once, and it is empty here because no boot scene was set up.
  Open(1);
  Step(3);
  EXPECT_EQ(m_loaded, (std::vector<std::string>{"title", "init"}));
  EXPECT_EQ(SlowInitPresenter::binds, 0);
  EXPECT_EQ(SlowInitPresenter::allResets, 0);
  EXPECT_EQ(loadingSent, 0);
  EXPECT_EQ(AppController::Existing(), nullptr);   // nothing took control or navigated
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);   // the marker and the presenter asked once
}

TEST_F(StartupTest, AThrowingSceneInitialisationStillTakesControl) {
  engine::test::LogCapture logs;
  // Has to be set before Open, which creates the presenter. The fixture's constructor clears it
  // again for the next test.
  SlowInitPresenter::throwInInit = true;
  m_starter.reset();
  BootScene(0.0f, false);
  TitleScene();
  Open(0);
  // The place becomes current even though the initialisation threw, so the failure is logged and
  // the take-over still follows.
  ASSERT_TRUE(StepUntil([] { return AppController::currentPlace() != nullptr; }, 20));
  EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Error, "TitleScene:SlowInitPresenter: the scene initialisation failed: no level table"));
}

}  // namespace
}  // namespace game
