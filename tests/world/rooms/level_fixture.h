#pragma once

// A small level built in code for the room tests: three zones of rooms of known size, a hero stub whose
// position the test sets, a menu manager stub whose fade the test completes, recording placement
// managers, the real music service over headless sound, and recorders of the pause and room events.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/fixed_update_runner.h"
#include "core/base/fixed_update_service.h"
#include "core/base/fixed_update_service_registration.h"
#include "core/contracts/i_quib.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_stage.h"
#include "engine/audio/clip_data.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/physics/register_physics_types.h"
#include "engine/sprite/register_sprite_types.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/sprite/tile_map.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/events/pause_event.h"
#include "framework/places/app_controller.h"
#include "framework/services/generic_mb_service_registration.h"
#include "framework/services/service_locator.h"
#include "presentation/audio/music_service.h"
#include "tests/support/engine_fixture.h"
#include "world/contracts/i_death_doodad.h"
#include "world/contracts/i_doodad_placement_manager.h"
#include "world/contracts/i_gui_presenter.h"
#include "world/rooms/pixel_room.h"
#include "world/rooms/universe.h"
#include "world/rooms/world.h"
#include "world/register_world_types.h"
#include "world/rooms/zone.h"

namespace game::test {

inline engine::AudioClip MakeMusic(std::string name) {
  auto data = std::make_shared<engine::ClipData>();
  data->name = std::move(name);
  data->frequency = 44100;
  data->channels = 1;
  data->samples = 44100 * 60;
  data->length = 60.0f;
  return engine::AudioClip(std::move(data));
}

/// The hero as the world sees him: a position, dying or not, and his deaths started.
struct HeroStub final : engine::Component, IQuib {
  engine::Transform& quibTransform() const override { return const_cast<HeroStub*>(this)->GetTransform(); }
  bool isDying() const override { return dying; }
  void StartDeath() override { ++deaths; }
  bool dying = false;
  int deaths = 0;
};

/// The running rig's log; room copies reach it through here, since a copy takes authored fields only.
inline engine::test::CallLog* g_levelLog = nullptr;

/// Records "Init Room1" / "Exit Room1" into the shared log.
struct PlacementsStub final : engine::Component, IDoodadPlacementManager {
  void Init() override { if (g_levelLog != nullptr) g_levelLog->Add("Init " + Object().Name()); }
  void Exit() override { if (g_levelLog != nullptr) g_levelLog->Add("Exit " + Object().Name()); }
};

/// Keeps the transition's callback until the test fires it, as the fade reaching opaque would.
struct GuiStub final : engine::Component, IGuiPresenter {
  void StartRoomTransition(std::function<void()> callback) override {
    ++transitions;
    pending = std::move(callback);
  }
  void DisableGui() override {}
  void Fire() {
    auto callback = std::move(pending);
    pending = nullptr;
    if (callback) callback();
  }
  std::function<void()> pending;
  int transitions = 0;
};

struct DeathStub final : engine::Component, IDeathDoodad {};

/// Counts where the app controller was sent.
struct AppControllerStub final : engine::Component, AppControllerSpi {
  engine::Signal<bool>& ApplicationPause() override { return pause; }
  float loadProgress() const override { return 0.0f; }
  PlacePtr currentPlace() const override { return {}; }
  bool GoToPlace(PlacePtr place) override {
    places.push_back(place ? place->placeName() : std::string("null"));
    return true;
  }
  bool GoToPlaceAsync(PlacePtr place) override { return GoToPlace(std::move(place)); }
  bool HasPlace(const PlacePtr&) override { return true; }
  void GoToPlaceWithoutTransitions(PlacePtr place) override { GoToPlace(std::move(place)); }
  void StartApp() override {}
  void ChangeActiveController(PlaceController*) override {}
  engine::Signal<bool> pause;
  std::vector<std::string> places;
};

/// Writes each pause and room event into the shared log: "Pause 1 1", "Room Room2".
struct EventRecorder final : engine::Component {
  void Awake() override {
    EventBus::instance().AddListener<PauseEvent>(*this, &EventRecorder::OnPause);
    EventBus::instance().AddListener<RoomChangeEvent>(*this, &EventRecorder::OnRoom);
  }
  void OnDestroy() override {
    EventBus::instance().RemoveListener<PauseEvent>(*this, &EventRecorder::OnPause);
    EventBus::instance().RemoveListener<RoomChangeEvent>(*this, &EventRecorder::OnRoom);
  }
  void OnPause(const PauseEvent& e) {
    log->Add(std::string("Pause ") + (e.paused() ? "1" : "0") + " " + (e.pauseQuib() ? "1" : "0"));
  }
  void OnRoom(const RoomChangeEvent& e) {
    PixelRoom* room = e.room().Get();
    log->Add("Room " + (room != nullptr ? room->Object().Name() : std::string("none")));
  }
  engine::test::CallLog* log = nullptr;
};

/// The level:
///   Forest (music A) / Section1: Room1 32x18 at (0, 0), Room2 32x18 at (32, 0), Room3 32x18 at (64, 0)
///                                with its own music B
///   Cave (music C) / Section2:   Room4 32x18 at (0, -18) below Room1, Room5 32x18 at (96, 0)
///   Silent (none) / Section3:    Room6 32x18 at (128, 0)
struct LevelOptions {
  bool preload = true;                    // the room mode
  bool withGui = true;                    // a menu manager in the scene
  engine::Vec3 start{3.0f, 2.0f, 0.0f};   // the hero, in Room1
};

/// One per case: a fresh Engine, stepped with Step().
class LevelRig {
public:
  LevelRig() {
    engine::AudioStage::Current().Install(m_engine, true);
    engine::AudioListener::SetPause(false);
    // Room copies take the registered components only.
    engine::RegisterPhysicsTypes(m_registry);
    engine::RegisterSpriteTypes(m_registry);
    RegisterWorldTypes(m_registry);
    m_registry.AddComponent<PlacementsStub>("PlacementsStub");
    engine::TypeRegistry::SetCurrent(&m_registry);
    g_levelLog = &m_log;
    m_app = &engine::SceneObject::Create("AppController").AddComponent<AppControllerStub>();
    AppController::SetImpl(m_app);
  }
  ~LevelRig() {
    engine::TypeRegistry::SetCurrent(nullptr);
    g_levelLog = nullptr;
  }
  LevelRig(const LevelRig&) = delete;
  LevelRig& operator=(const LevelRig&) = delete;

  void Step(int frames = 1) { engine::test::StepFrames(m_engine, frames); }

  void Build() { Build(LevelOptions{}); }
  void Build(LevelOptions o) {
    engine::SceneObject& worldObject = BuildBase(o);
    engine::SceneObject& forest = AddZone(worldObject, "Forest", m_a);
    engine::SceneObject& section1 = AddSection(forest, "Section1");
    AddRoom(section1, "Room1", {0, 0}, 32, 18);
    AddRoom(section1, "Room2", {32, 0}, 32, 18);
    AddRoom(section1, "Room3", {64, 0}, 32, 18, m_b);
    engine::SceneObject& cave = AddZone(worldObject, "Cave", m_c);
    engine::SceneObject& section2 = AddSection(cave, "Section2");
    AddRoom(section2, "Room4", {0, -18}, 32, 18);
    AddRoom(section2, "Room5", {96, 0}, 32, 18);
    engine::SceneObject& silent = AddZone(worldObject, "Silent", {});
    AddRoom(AddSection(silent, "Section3"), "Room6", {128, 0}, 32, 18);
  }

  /// Everything but the zones: services (music, physics-step count), the recorder, the menu manager, the
  /// hero, the universe and its world, whose object is returned.
  engine::SceneObject& BuildBase(LevelOptions o) {
    engine::SceneObject& services = engine::SceneObject::Create("Services");
    ServiceLocator& locator = services.AddComponent<ServiceLocator>();
    engine::SceneObject& steps = engine::SceneObject::Create("FixedUpdate", &services);
    steps.AddComponent<EarlyFixedUpdateRunner>();
    steps.AddComponent<LateFixedUpdateRunner>();
    steps.AddComponent<FixedUpdateService>();
    locator.RegisterService<FixedUpdateService>(steps.AddComponent<FixedUpdateServiceRegistration>());
    engine::SceneObject& musicObject = engine::SceneObject::Create("Music", &services);
    m_music = &musicObject.AddComponent<MusicService>();
    locator.RegisterService<MusicService>(musicObject.AddComponent<GenericMBServiceRegistration<MusicService>>());

    engine::SceneObject& recorder = engine::SceneObject::Create("Recorder");
    recorder.AddComponent<EventRecorder>().log = &m_log;
    if (o.withGui) m_gui = &engine::SceneObject::Create("Gui").AddComponent<GuiStub>();

    engine::SceneObject& hero = engine::SceneObject::Create("Quib");
    hero.GetTransform().SetPosition(o.start);
    m_hero = &hero.AddComponent<HeroStub>();
    m_character = m_hero;

    engine::SceneObject& level = engine::SceneObject::Create("Level");
    m_universe = &level.AddComponent<Universe>();
    engine::SceneObject& worldObject = engine::SceneObject::Create("World", &level);
    m_world = &worldObject.AddComponent<World>();
    m_world->m_preloadEntireLevel = o.preload;
    m_universe->m_frontWorld = engine::Ref<World>(*m_world);
    return worldObject;
  }

  engine::SceneObject& AddZone(engine::SceneObject& world, const char* name, engine::AudioClip music) {
    engine::SceneObject& o = engine::SceneObject::Create(name, &world);
    o.AddComponent<Zone>().m_defaultZoneMusic = std::move(music);
    return o;
  }
  engine::SceneObject& AddSection(engine::SceneObject& zone, const char* name) {
    engine::SceneObject& o = engine::SceneObject::Create(name, &zone);
    o.AddComponent<Section>();
    return o;
  }
  /// An inactive room with a "Tilemap" child of w x h empty tiles and a recording placement manager.
  PixelRoom& AddRoom(engine::SceneObject& section, const char* name, engine::Vec2 at, int w, int h,
                     engine::AudioClip music = {}) {
    engine::SceneObject& o = engine::SceneObject::Create(name, &section);
    o.SetActive(false);
    o.GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
    AddTileMap(o, "Tilemap", w, h);
    if (m_stubPlacements) o.AddComponent<PlacementsStub>();
    PixelRoom& room = o.AddComponent<PixelRoom>();
    if (music) {
      room.m_overrideDefaultMusic = true;
      room.m_musicToPlay = std::move(music);
    }
    return room;
  }
  static engine::TileMap& AddTileMap(engine::SceneObject& parent, const char* name, int w, int h) {
    engine::SceneObject& o = engine::SceneObject::Create(name, &parent);
    o.SetLayer(10);
    engine::TileMap& map = o.AddComponent<engine::TileMap>();
    engine::TileMapLayer layer;
    layer.name = "Ground";
    layer.rows.assign(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.'));
    map.SetLayers({layer});
    return map;
  }

  /// Starts the level as the gameplay presenter does, a frame after the scene came in.
  void StartLevel() {
    Step();
    m_universe->Init();
  }
  void MoveHero(engine::Vec3 to) { m_hero->GetTransform().SetPosition(to); }
  std::string ActiveName() const {
    PixelRoom* room = m_world->activeRoom();
    return room != nullptr ? room->Object().Name() : std::string("none");
  }
  std::string MusicName() const {
    const engine::AudioClip clip = m_music->GetCurrentMusic();
    return clip ? clip.name() : std::string("none");
  }
  /// A trigger on the level-object layer carrying the death marker.
  static void AddDeathObject(engine::Vec3 at) {
    engine::SceneObject& o = engine::SceneObject::Create("Pit");
    o.SetLayer(12);
    o.GetTransform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    o.AddComponent<DeathStub>();
  }

  engine::test::CallLog m_log;   // declared first: it outlives the Engine
  engine::TypeRegistry m_registry;
  engine::Engine m_engine;
  AppControllerStub* m_app = nullptr;
  bool m_stubPlacements = true;   // rooms get the recording placement stub
  engine::AudioClip m_a = MakeMusic("A");
  engine::AudioClip m_b = MakeMusic("B");
  engine::AudioClip m_c = MakeMusic("C");
  MusicService* m_music = nullptr;
  GuiStub* m_gui = nullptr;
  HeroStub* m_hero = nullptr;
  HeroStub* m_character = nullptr;
  Universe* m_universe = nullptr;
  World* m_world = nullptr;
};

}  // namespace game::test
