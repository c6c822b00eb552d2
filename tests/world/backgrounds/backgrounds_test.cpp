// The zone backdrops: which one shows, where it stands, when it hides and when it goes.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/data/template_asset.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/sprite/register_sprite_types.h"
#include "engine/sprite/tile_map.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "world/backgrounds/background_presenter.h"
#include "world/backgrounds/background_view.h"
#include "world/backgrounds/gameplay_backgrounds.h"
#include "world/register_world_types.h"
#include "world/rooms/pixel_room.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;

// Builds zones, rooms and backdrops by hand and raises the room change event directly, with no
// level or hero involved. The tests make their objects, step a frame so the components are awake,
// and then call Enter.
class BackgroundsTest : public engine::test::EngineTest {
protected:
  BackgroundsTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterSpriteTypes(registry);
    RegisterWorldTypes(registry);
  }

  /// A room of w x h tiles whose area starts at `min`, in zone `zone` (its grandparent).
  PixelRoom& Room(const char* zone, const char* name, engine::Vec2 min, int w, int h) {
    // The reference points into the map: a zone's first room finds a null entry and fills it, and
    // later rooms of that name share the same zone object.
    SceneObject*& zoneObject = m_zones[zone];
    if (zoneObject == nullptr) zoneObject = &SceneObject::Create(zone);
    SceneObject& section = SceneObject::Create("Section", zoneObject);
    SceneObject& o = SceneObject::Create(name, &section);
    // The object stands half a tile inside the corner, so the tile area itself starts at `min`.
    o.GetTransform().SetPosition({min.x + 0.5f, min.y + 0.5f, 0.0f});
    SceneObject& tiles = SceneObject::Create("Tilemap", &o);
    engine::TileMap& map = tiles.AddComponent<engine::TileMap>();
    engine::TileMapLayer layer;
    layer.name = "Ground";
    // h rows of w characters give the tile map, and through it the room, its size.
    layer.rows.assign(std::size_t(h), std::string(std::size_t(w), '.'));
    map.SetLayers({layer});
    return o.AddComponent<PixelRoom>();
  }

  /// The backgrounds object with "ForestBackground" and "SwampBackground", both switched off, awake.
  GameplayBackgrounds& Backgrounds() {
    SceneObject& o = SceneObject::Create("Backgrounds");
    for (const char* name : {"ForestBackground", "SwampBackground"}) {
      // The children exist before the component is added and start switched off, so one found
      // active later was switched on by the component.
      SceneObject::Create(name, &o).SetActive(false);
    }
    GameplayBackgrounds& b = o.AddComponent<GameplayBackgrounds>();
    Step();
    return b;
  }

  // Handlers run inside Raise, so the tests can check the result straight away without stepping
  // another frame.
  static void Enter(PixelRoom& room) { EventBus::instance().Raise(RoomChangeEvent(engine::Ref<PixelRoom>(room))); }
  static SceneObject& Child(GameplayBackgrounds& b, const char* name) { return *b.Object().FindChild(name); }

  engine::test::LogCapture m_logs;
  std::map<std::string, SceneObject*> m_zones;
};

// The room spans x from 24 to 56, so its centre is 40; its floor is at y 3, and 3 + 19 gives 22.
// Depth is a fixed 500.
TEST_F(BackgroundsTest, TheZonesBackdropStandsCentredOnTheRoom19AboveItsFloorFarBehind) {
  GameplayBackgrounds& b = Backgrounds();
  PixelRoom& room = Room("Forest", "Room1", {40.0f - 16.0f, 3.0f}, 32, 18);
  Step();
  Enter(room);
  EXPECT_EQ(b.GetTransform().Position(), Vec3(40.0f, 22.0f, 500.0f));
  EXPECT_TRUE(Child(b, "ForestBackground").ActiveSelf());
  EXPECT_FALSE(Child(b, "SwampBackground").ActiveSelf());
  EXPECT_TRUE(m_logs.Has(engine::LogLevel::Info, "Backdrop shown: ForestBackground at (40.00, 22.00, 500.00)"));
}

TEST_F(BackgroundsTest, RoomsOfOneZoneMoveTheBackdropAndAnotherZoneSwitchesIt) {
  GameplayBackgrounds& b = Backgrounds();
  PixelRoom& first = Room("Forest", "Room1", {0, 0}, 32, 18);
  PixelRoom& second = Room("Forest", "Room2", {32, 0}, 32, 18);
  PixelRoom& swamp = Room("Swamp", "Room3", {64, 0}, 32, 18);
  Step();
  Enter(first);
  SceneObject* shown = b.activeBackgroundObject();
  Enter(second);
  // Same zone, same object: the backdrop is moved and not made again.
  EXPECT_EQ(b.activeBackgroundObject(), shown);
  // Room2 starts at x 32 and is 32 wide, so its centre is 32 + 16 = 48.
  EXPECT_EQ(b.GetTransform().Position().x, 48.0f);
  EXPECT_TRUE(Child(b, "ForestBackground").ActiveSelf());

  Enter(swamp);
  EXPECT_FALSE(Child(b, "ForestBackground").ActiveSelf());
  EXPECT_TRUE(Child(b, "SwampBackground").ActiveSelf());
  EXPECT_EQ(b.previousZoneName(), "Swamp");
}

TEST_F(BackgroundsTest, ARoomsFlagHidesTheBackdropUntilTheNextRoomOfTheZoneWithoutIt) {
  GameplayBackgrounds& b = Backgrounds();
  PixelRoom& open = Room("Forest", "Room1", {0, 0}, 32, 18);
  PixelRoom& dark = Room("Forest", "Room2", {32, 0}, 32, 18);
  // Set before the room is entered, because the flag has its effect when the room change is
  // handled.
  dark.m_disableDefaultBackground = true;
  Step();
  Enter(open);
  Enter(dark);
  EXPECT_FALSE(Child(b, "ForestBackground").ActiveSelf());
  EXPECT_TRUE(m_logs.Has(engine::LogLevel::Info, "Backdrop hidden: ForestBackground"));
  // Going back to a room without the flag must show the backdrop again, although the zone never
  // changed in between.
  Enter(open);
  EXPECT_TRUE(Child(b, "ForestBackground").ActiveSelf());
}

// There is no "CaveBackground" child. The forest backdrop must still be switched off, so that the
// old zone's picture does not stay up behind the cave.
TEST_F(BackgroundsTest, AZoneWithoutABackdropWarnsAndShowsNone) {
  GameplayBackgrounds& b = Backgrounds();
  PixelRoom& forest = Room("Forest", "Room1", {0, 0}, 32, 18);
  PixelRoom& cave = Room("Cave", "Room2", {32, 0}, 32, 18);
  Step();
  Enter(forest);
  Enter(cave);
  EXPECT_EQ(b.activeBackgroundObject(), nullptr);
  EXPECT_FALSE(Child(b, "ForestBackground").ActiveSelf());
  EXPECT_TRUE(m_logs.HasContaining(engine::LogLevel::Warning, "CaveBackground"));
  EXPECT_FALSE(m_logs.HasContaining(engine::LogLevel::Info, "Backdrop shown: CaveBackground"));
}

// Each case builds its own engine and objects, so a backdrop removed in one cannot affect the
// next. Build indices 5 and 1 must remove it, 3 must leave it alone.
TEST_F(BackgroundsTest, LoadingTheMapOrTheTitleRemovesTheBackdropAndOtherScenesDoNot) {
  struct Case {
    int buildIndex;
    bool removes;
  };
  for (const Case c : {Case{5, true}, Case{1, true}, Case{3, false}}) {
    SCOPED_TRACE(c.buildIndex);
    engine::test::LogCapture quiet;
    engine::Engine engine;
    engine::TypeRegistry& registry = engine.Service<engine::TypeRegistry>();
    engine::RegisterSpriteTypes(registry);
    RegisterWorldTypes(registry);
    SceneObject& o = SceneObject::Create("Backgrounds");
    // Unlike in the fixture, this child is left switched on; entering the forest room makes it the
    // active backdrop.
    SceneObject& forestBackdrop = SceneObject::Create("ForestBackground", &o);
    o.AddComponent<GameplayBackgrounds>();
    o.MarkPersistent();
    SceneObject& zone = SceneObject::Create("Forest");
    SceneObject& section = SceneObject::Create("Section", &zone);
    SceneObject& roomObject = SceneObject::Create("Room1", &section);
    engine::TileMap& map = SceneObject::Create("Tilemap", &roomObject).AddComponent<engine::TileMap>();
    engine::TileMapLayer layer;
    // The size does not matter here: 4 x 4 tiles are enough to give the room an area.
    layer.rows.assign(4, std::string(4, '.'));
    map.SetLayers({layer});
    PixelRoom& room = roomObject.AddComponent<PixelRoom>();
    engine::test::StepFrames(engine);
    Enter(room);
    auto& b = *o.GetComponent<GameplayBackgrounds>();
    // Without a backdrop showing first, the removal checks below would pass for nothing.
    ASSERT_NE(b.activeBackgroundObject(), nullptr);

    engine::Scene& scene = engine.Scenes().NewScene("loaded", c.buildIndex);
    // The signal is emitted by hand on an empty scene, so the test depends on the build index and
    // not on any scene's content.
    engine.Scenes().sceneLoaded.Emit(scene, c.buildIndex, engine::LoadMode::Additive);
    EXPECT_EQ(b.activeBackgroundObject() == nullptr, c.removes);
    // The backdrop object can still be read after removal: what is checked is that it is switched
    // off and no longer the active one.
    EXPECT_EQ(forestBackdrop.ActiveSelf(), !c.removes);
    // The remembered zone must be cleared too, and it must be kept when the backdrop stays.
    EXPECT_EQ(b.previousZoneName().empty(), c.removes);
  }
}

/// A template whose root is named `name`, held by the engine's resource cache for the test's life.
engine::AssetRef<engine::TemplateAsset> Template(const char* name) {
  // Created asleep so that the template itself does not run as a live object of the scene; the
  // presenter shows copies of it.
  SceneObject& root = engine::Engine::Current().CreateObjectAsleep(name);
  return engine::AssetRef<engine::TemplateAsset>(
      std::make_shared<engine::TemplateAsset>(engine::Ref<SceneObject>(root), false));
}

// Unlike GameplayBackgrounds, which switches children that already exist, the presenter makes its
// backdrop from the view's templates.
TEST_F(BackgroundsTest, ThePresentersInitMakesTheZonesBackdropOrTheDefaultWithAWarning) {
  SceneObject& o = SceneObject::Create("Presenter");
  BackgroundView& view = o.AddComponent<BackgroundView>();
  view.m_defaultBackgroundTemplate = Template("DefaultBackground");
  // Forest has a template of its own and Cave has none, so the two rooms below take the two
  // different branches.
  view.m_backgroundTemplates = {Template("ForestBackground")};
  BackgroundPresenter& presenter = o.AddComponent<BackgroundPresenter>();
  PixelRoom& forest = Room("Forest", "Room1", {0, 0}, 32, 18);
  PixelRoom& cave = Room("Cave", "Room2", {32, 0}, 32, 18);
  Step();

  presenter.Init();   // no universe: bound, but no room to show
  EXPECT_TRUE(presenter.isBound());
  Enter(forest);
  ASSERT_NE(presenter.activeBackgroundObject(), nullptr);
  // The "(Clone)" suffix shows that a copy was made and the template itself left alone.
  EXPECT_EQ(presenter.activeBackgroundObject()->Name(), "ForestBackground(Clone)");
  EXPECT_EQ(presenter.activeBackgroundObject()->Parent(), &o);
  // The backdrop sits at zero under the presenter, and it is the presenter that moves: x is 0 +
  // 16, y is 0 + 19.
  EXPECT_EQ(presenter.activeBackgroundObject()->GetTransform().LocalPosition(), Vec3::Zero());
  EXPECT_EQ(presenter.GetTransform().Position(), Vec3(16.0f, 19.0f, 500.0f));

  Enter(cave);
  ASSERT_NE(presenter.activeBackgroundObject(), nullptr);
  EXPECT_EQ(presenter.activeBackgroundObject()->Name(), "DefaultBackground(Clone)");
  EXPECT_TRUE(m_logs.HasContainingAll(engine::LogLevel::Warning, {"CaveBackground", "default"}));

  presenter.Unbind();
  // Read after Unbind, so the comparison below covers just the event. Had the presenter still
  // listened, entering the forest would have replaced the default backdrop.
  SceneObject* shown = presenter.activeBackgroundObject();
  Enter(forest);
  EXPECT_EQ(presenter.activeBackgroundObject(), shown);   // no longer listening
}

}  // namespace
}  // namespace game
