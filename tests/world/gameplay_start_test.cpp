// The level start: the hero spawned at the level's start or a debug start, the level scene loaded
// additively, then universe, camera and hero started in that order once the scene is in; a current level
// the table does not list; the cinematic flag.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/base/i_save_service.h"
#include "engine/core/app/application.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/settings/preferences.h"
#include "framework/startup/app_startup.h"
#include "tests/support/log_capture.h"
#include "tests/core/base/save_stub.h"
#include "tests/world/rooms/level_fixture.h"
#include "world/camera/quib_camera.h"
#include "engine/device/device_sample.h"
#include "engine/device/input.h"
#include "input/buttons/button_input.h"
#include "input/buttons/i_input_source.h"
#include "presentation/ui/loading_display.h"
#include "world/gameplay_manager.h"
#include "world/game_data_service.h"
#include "world/game_data_service_registration.h"
#include "world/gameplay_scene_presenter.h"

namespace game::test {
namespace {

using engine::LogLevel;
using Entries = std::vector<std::string>;

inline Entries* g_startLog = nullptr;

/// The hero from its template: at his set-up he notes what was ready.
struct HeroStartStub final : engine::Component, IQuib {
  bool isDying() const override { return dying; }
  bool dying = false;
  engine::Transform& quibTransform() const override { return const_cast<HeroStartStub*>(this)->GetTransform(); }
  void Init() override {
    Universe* universe = Universe::instance();
    QuibCamera* camera = QuibCamera::instance();
    LoadingDisplay* loading = LoadingDisplay::instance();
    g_startLog->push_back(std::string("Quib.Init after universe ") + (universe && universe->initialized() ? "1" : "0") +
                          " camera " + (camera && camera->initialized() ? "1" : "0") +
                          (loading == nullptr ? "" : loading->IsCurrentlyLoading() ? " loading shown" : " loading hidden"));
  }
};

/// A gameplay scene with its services, camera and presenter; the level scene "forest_1_1" is one room of
/// 32 x 18 at the origin, made when the additive load reads it.
class StartRig {
public:
  explicit StartRig(const char* levelId) {
    g_startLog = &m_log;
    m_engine.App().GetState().contentPath = std::string(QUIB_TEST_FIXTURES) + "/content";
    RegisterWorldTypes(m_registry);
    engine::RegisterSpriteTypes(m_registry);
    engine::RegisterPhysicsTypes(m_registry);
    m_registry.AddComponent<HeroStartStub>("HeroStartStub");
    engine::TypeRegistry::SetCurrent(&m_registry);
    AppStartup::SetAppStarted(true);
    m_engine.Scenes().SetBuildList({"init", "title", "cinema", "gameplay", "end", "map", "cinema_end", "forest_1_1"});
    m_engine.Scenes().SetBuilder([this](engine::Scene&, const std::string& name, int) {
      m_loaded.push_back(name);
      if (name == "forest_1_1" && m_levelHasUniverse) BuildLevel();
      return true;
    });

    engine::SceneObject& services = engine::SceneObject::Create("Services");
    ServiceLocator& locator = services.AddComponent<ServiceLocator>();
    engine::SceneObject& save = engine::SceneObject::Create("Save", &services);
    save.AddComponent<SaveStub>().level.currentLevelId = levelId;
    locator.RegisterService<ISaveService>(save.AddComponent<GenericMBServiceRegistration<ISaveService>>());
    engine::SceneObject& data = engine::SceneObject::Create("GameData", &services);
    GameDataService& service = data.AddComponent<GameDataService>();
    auto table = std::make_shared<LevelDatabase>();
    table->SetPath("assets/levels.json");
    LevelData row;
    row.m_title = "Forest 1-1";
    row.m_world = WorldType::forest;
    row.m_startPosition = {3, 2};
    row.m_preloadedSceneName = "forest_1_1";
    table->m_levelData.push_back(row);
    service.m_levelDatabase = engine::AssetRef<LevelDatabase>(table);
    locator.RegisterService<GameDataService>(data.AddComponent<GameDataServiceRegistration>());

    engine::SceneObject& rig = engine::SceneObject::Create("QuibCamera");
    QuibCamera& camera = rig.AddComponent<QuibCamera>();
    engine::SceneObject& main = engine::SceneObject::Create("Main Camera", &rig);
    main.SetTag("MainCamera");
    engine::Camera& view = main.AddComponent<engine::Camera>();
    view.SetOrthographic(true);
    camera.m_orthoGameplayCameras = {engine::Ref<engine::Camera>(view)};
  }
  ~StartRig() {
    engine::TypeRegistry::SetCurrent(nullptr);
    AppStartup::SetAppStarted(false);
    g_startLog = nullptr;
  }

  /// The gameplay scene's presenter, woken with the hero template set.
  GameplayScenePresenter& AddPresenter() {
    engine::SceneObject& o = engine::SceneObject::Create("GameplayScene");
    o.SetActive(false);
    GameplayScenePresenter& p = o.AddComponent<GameplayScenePresenter>();
    o.AddComponent<GameplaySceneView>().quibTemplate =
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/Hero.json");
    o.SetActive(true);
    return p;
  }
  void BuildLevel() {
    engine::SceneObject& level = engine::SceneObject::Create("Level");
    level.SetActive(false);
    Universe& universe = level.AddComponent<Universe>();
    engine::SceneObject& world = engine::SceneObject::Create("World", &level);
    universe.m_frontWorld = engine::Ref<World>(world.AddComponent<World>());
    engine::SceneObject& zone = engine::SceneObject::Create("Forest", &world);
    zone.AddComponent<Zone>();
    engine::SceneObject& section = engine::SceneObject::Create("Section1", &zone);
    section.AddComponent<Section>();
    engine::SceneObject& room = engine::SceneObject::Create("Room1", &section);
    room.SetActive(false);
    LevelRig::AddTileMap(room, "Tilemap", 32, 18);
    room.AddComponent<PixelRoom>();
    level.SetActive(true);
  }
  engine::Preferences& Prefs() { return m_engine.Service<engine::Preferences>(); }
  void Step(int frames = 1) { engine::test::StepFrames(m_engine, frames); }

  bool m_levelHasUniverse = true;   // the level scene builds its universe when it loads
  Entries m_log;
  engine::TypeRegistry m_registry;
  engine::Engine m_engine;
  std::vector<std::string> m_loaded;
};

TEST(GameplayStartTest, TheLevelStartsOnceItsSceneIsInWithUniverseCameraThenHero) {
  engine::test::LogCapture log;
  StartRig r("Forest 1-1");
  engine::SceneObject::Create("Loading").AddComponent<LoadingDisplay>().Display(true);
  GameplayScenePresenter& p = r.AddPresenter();
  EXPECT_FALSE(p.gameplayInitted());
  r.Step();   // first frame: the hero and the load
  ASSERT_NE(p.quib(), nullptr);
  EXPECT_EQ(p.quib()->GetTransform().Position(), (engine::Vec3{3, 2, 0}));
  EXPECT_TRUE(log.Has(LogLevel::Info, "GameplayScenePresenter is in normal mode. Going to load scene forest_1_1"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Checking to see if we are in debug mode. Key should be 1 for debug: 0"));
  EXPECT_TRUE(r.m_log.empty());
  r.Step(3);
  EXPECT_EQ(r.m_loaded, (Entries{"forest_1_1"}));
  EXPECT_TRUE(p.gameplayInitted());
  EXPECT_EQ(r.m_log, (Entries{"Quib.Init after universe 1 camera 1 loading hidden"}));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Room active: Forest/Section1/Room1"));
  r.Step(3);
  EXPECT_EQ(r.m_log.size(), 1u);   // once
}

// The hero comes from the view's template; the model is made at the first frame unless one was given.
TEST(GameplayStartTest, TheFirstFrameMakesAMissingModelAndSpawnsTheViewsHero) {
  {
    engine::test::LogCapture quiet;
    StartRig r("Forest 1-1");
    GameplayScenePresenter& p = r.AddPresenter();
    EXPECT_EQ(p.GetModel(), nullptr);
    r.Step();
    EXPECT_NE(p.GetModel(), nullptr);
    EXPECT_NE(p.quib(), nullptr);
  }
  {
    engine::test::LogCapture quiet;
    StartRig r("Forest 1-1");
    GameplayScenePresenter& p = r.AddPresenter();
    const auto given = std::make_shared<GameplaySceneModel>();
    p.SetModel(given);
    r.Step();
    EXPECT_EQ(p.GetModel(), given.get());
  }
  {
    engine::test::LogCapture log;
    StartRig r("Forest 1-1");
    GameplayScenePresenter& p = r.AddPresenter();
    engine::DestroyNow(p.Object().GetComponent<GameplaySceneView>());
    r.Step(4);
    EXPECT_EQ(p.quib(), nullptr);                // no view, no hero ...
    EXPECT_EQ(r.m_loaded, (Entries{"forest_1_1"}));   // ... but the level scene still loads
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "unable to create a view"));
  }
}

// What the hero carries for his items comes from a template of its own, placed under him at his origin;
// without it he spawns alone.
TEST(GameplayStartTest, TheViewsItemTemplateGoesUnderTheSpawnedHeroAtHisOrigin) {
  for (const bool items : {true, false}) {
    SCOPED_TRACE(items ? "with the item template" : "without it");
    engine::test::LogCapture log;
    StartRig r("Forest 1-1");
    GameplayScenePresenter& p = r.AddPresenter();
    if (items) {
      p.Object().GetComponent<GameplaySceneView>()->quibItemsTemplate =
          engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/HeroItems.json");
    }
    r.Step();
    ASSERT_NE(p.quib(), nullptr);
    engine::Transform& hero = p.quib()->GetTransform();
    ASSERT_EQ(hero.ChildCount(), items ? 1u : 0u);
    if (items) {
      EXPECT_EQ(hero.Child(0).Object().Name(), "HeroItems(Clone)");
      EXPECT_EQ(hero.Child(0).Position(), hero.Position());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
}

// Both must hold before the start: the level load done and a universe there. A universe already open
// does not start a level whose load is pending; a loaded scene without one starts nothing until one comes.
TEST(GameplayStartTest, TheLevelStartWaitsForTheLoadAndTheUniverse) {
  struct Case {
    const char* name;
    bool universeBefore;    // a universe is open before the load completes
    bool levelHasUniverse;  // the loaded scene brings one
    int startedAfterFrame;  // the frame whose update starts the level; 0: not within 6 frames
  };
  // Frame 1 asks for the load, frame 2 reads it and puts it in place at its end, frame 3 may start.
  const Case cases[] = {
      {"the level scene's universe", false, true, 3},
      {"a universe open while the load is pending", true, true, 3},
      {"a loaded scene without a universe", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture quiet;
    StartRig r("Forest 1-1");
    r.m_levelHasUniverse = c.levelHasUniverse;
    if (c.universeBefore) r.BuildLevel();
    GameplayScenePresenter& p = r.AddPresenter();
    int started = 0;
    for (int frame = 1; frame <= 6 && started == 0; ++frame) {
      r.Step();
      if (p.gameplayInitted()) started = frame;
    }
    EXPECT_EQ(started, c.startedAfterFrame);
    EXPECT_EQ(r.m_log.size(), c.startedAfterFrame != 0 ? 1u : 0u);
    if (c.startedAfterFrame != 0) continue;
    r.BuildLevel();   // the universe arrives late
    r.Step();
    EXPECT_TRUE(p.gameplayInitted());
    EXPECT_EQ(r.m_log, (Entries{"Quib.Init after universe 1 camera 1"}));
  }
}

// The debug start takes its position and scene from the preferences, only scenes of the build list.
TEST(GameplayStartTest, DebugStarts) {
  struct Case {
    const char* name;
    const char* scene;            // nullptr: key unset
    bool setX;
    engine::Vec3 at;
    bool refused;
  };
  const Case cases[] = {
      {"a path with the extension", "scenes/forest_1_1.json", true, {7, 2, 0}, false},
      {"a plain name", "forest_1_1", true, {7, 2, 0}, false},
      {"no scene key", nullptr, true, {7, 2, 0}, false},
      {"no x key", "forest_1_1", false, {3, 2, 0}, false},
      {"a scene outside the build list", "../../etc/passwd", true, {7, 2, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture log;
    StartRig r("Forest 1-1");
    r.Prefs().SetInt("debugStartEnabled", 1);
    if (c.setX) r.Prefs().SetFloat("debugStartXPosition", 7);
    if (c.scene != nullptr) r.Prefs().SetString("debugStartScene", c.scene);
    GameplayScenePresenter& p = r.AddPresenter();
    r.Step(4);
    ASSERT_NE(p.quib(), nullptr);
    EXPECT_EQ(p.quib()->GetTransform().Position(), c.at);
    EXPECT_EQ(r.m_loaded, (Entries{"forest_1_1"}));
    EXPECT_EQ(r.Prefs().GetInt("debugStartEnabled", -1), 0);
    EXPECT_EQ(log.HasContainingAll(LogLevel::Error, {"\"debugStartScene\"", "../../etc/passwd"}), c.refused);
    EXPECT_TRUE(log.HasContaining(LogLevel::Info, "GameplayScenePresenter is in debug mode. Going to load scene "));
    EXPECT_TRUE(p.gameplayInitted());
  }
}

TEST(GameplayStartTest, ACurrentLevelTheTableDoesNotListStartsOnlyFromACompleteDebugStart) {
  struct Case {
    const char* name;
    bool debug, setY;
    const char* scene;   // nullptr: key unset
    bool starts;
  };
  const Case cases[] = {
      {"normal start", false, true, "forest_1_1", false},
      {"complete debug start", true, true, "forest_1_1", true},
      {"a debug start without y", true, false, "forest_1_1", false},
      {"a debug start without a scene", true, true, nullptr, false},
      {"a debug start of a scene outside the build list", true, true, "nowhere", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture log;
    StartRig r("Forest 1-l");   // a typo
    r.Prefs().SetInt("debugStartEnabled", c.debug ? 1 : 0);
    r.Prefs().SetFloat("debugStartXPosition", 5);
    if (c.setY) r.Prefs().SetFloat("debugStartYPosition", 3);
    if (c.scene != nullptr) r.Prefs().SetString("debugStartScene", c.scene);
    GameplayScenePresenter& p = r.AddPresenter();
    r.Step(4);
    EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"'Forest 1-l'", "data/assets/levels.json"}));
    EXPECT_EQ(p.quib() != nullptr, c.starts);
    EXPECT_EQ(r.m_loaded.size(), c.starts ? 1u : 0u);
    EXPECT_EQ(p.gameplayInitted(), c.starts);
    EXPECT_EQ(log.HasContaining(LogLevel::Warning, "starting from the debug start alone"), c.starts);
    if (c.starts) { EXPECT_EQ(p.quib()->GetTransform().Position(), (engine::Vec3{5, 3, 0})); }
  }
}

/// Holds Start while asked to.
struct StartButton final : engine::Component, IInputSource {
  std::uint32_t GetButtons() override { return held ? static_cast<std::uint32_t>(ButtonCode::Start) : 0u; }
  bool held = false;
};

/// Records each pause-menu request.
struct MenuRequests final : engine::Component {
  void Awake() override { EventBus::instance().AddListener<GuiEvent>(*this, &MenuRequests::On); }
  void OnDestroy() override { EventBus::instance().RemoveListener<GuiEvent>(*this, &MenuRequests::On); }
  void On(const GuiEvent& e) { count += e.name() == "PauseMenu" && e.command() == GuiEvent::Command::OPEN && e.showScrim(); }
  int count = 0;
};

TEST(GameplayStartTest, StartOrEscapeAsksForThePauseMenuOnlyWhenTheHeroMayPause) {
  struct Case {
    const char* name;
    bool started, paused, pauseQuib, dying, escape;
    int requests;
  };
  const Case cases[] = {
      {"playing", true, false, false, false, false, 1},
      {"paused with the hero", true, true, true, false, false, 0},
      {"paused without the hero", true, true, false, false, false, 1},
      {"dying", true, false, false, true, false, 0},
      {"before the start", false, false, false, false, false, 0},
      {"Escape alone", true, false, false, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture quiet;
    StartRig r(c.started ? "Forest 1-1" : "Nowhere");
    engine::SceneObject& manager = engine::SceneObject::Create("GameplayManager");
    manager.AddComponent<GameplayManager>();
    MenuRequests& requests = engine::SceneObject::Create("Requests").AddComponent<MenuRequests>();
    StartButton& button = engine::SceneObject::Create("Pad").AddComponent<StartButton>();
    ButtonInput::RegisterInputSource(button);
    GameplayScenePresenter& p = r.AddPresenter();
    r.Step(4);
    ASSERT_EQ(p.gameplayInitted(), c.started);
    if (c.paused) EventBus::instance().Raise(PauseEvent(true, c.pauseQuib));
    if (p.quib() != nullptr) p.quib()->GetComponent<HeroStartStub>()->dying = c.dying;
    if (c.escape) {
      engine::DeviceSample sample;
      sample.keys.set(static_cast<std::size_t>(engine::KeyCode::Escape));
      engine::Input::BeginFrame(sample);
      p.Update();   // the frame in which Escape went down
    } else {
      button.held = true;
      r.Step();
      button.held = false;
      r.Step(2);   // held once: one press
    }
    EXPECT_EQ(requests.count, c.requests);
    ButtonInput::UnregisterInputSource(button);
  }
}

TEST(GameplayStartTest, TheCinematicFlagAnnouncesOnlyChanges) {
  engine::test::LogCapture quiet;
  StartRig r("Forest 1-1");
  GameplayScenePresenter& p = r.AddPresenter();
  std::vector<bool> heard;
  struct Listener : Trackable {
    std::vector<bool>* heard;
    void On(bool v) { heard->push_back(v); }
  } listener;
  listener.heard = &heard;
  p.ShowingCinematic().Add(listener, &Listener::On);
  for (const bool v : {false, true, true, false}) p.SetInCinematic(v);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace game::test
