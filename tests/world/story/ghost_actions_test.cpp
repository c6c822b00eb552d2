// The ghost of the level scripts: the template list it is spawned from, its placement beside the hero or
// the room, the wait for its fade-in, the ways out when something is missing, and the actions that call
// every ghost of the scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/data/template_asset.h"
#include "engine/core/scene/scene_object.h"
#include "engine/sprite/tile_map.h"
#include "tests/support/log_capture.h"
#include "tests/world/story/story_test_fixture.h"
#include "world/contracts/i_ghost.h"
#include "world/rooms/pixel_room.h"
#include "world/rooms/universe.h"
#include "world/rooms/world.h"
#include "world/story/scripting_templates.h"

namespace game {
namespace {

/// A ghost that records what it was asked, in order, and keeps the fade-in's completion for the test.
struct GhostStub final : engine::Component, IGhost {
  void ShowGhost(std::function<void()> callback) override {
    g_calls.push_back(Object().Name() + " show");
    g_fadeIns.push_back(std::move(callback));
  }
  void HideGhost() override { g_calls.push_back(Object().Name() + " hide"); }
  void FaceQuib() override { g_calls.push_back(Object().Name() + " face"); }
  static inline std::vector<std::string> g_calls;
  static inline std::vector<std::function<void()>> g_fadeIns;
};

class GhostTest : public test::StoryTest {
protected:
  GhostTest() {
    m_engine.Service<engine::TypeRegistry>().AddComponent<GhostStub>("GhostStub");
    GhostStub::g_calls.clear();
    GhostStub::g_fadeIns.clear();
  }

  /// A template list holding one template whose root is `name` and carries the ghost.
  ScriptingTemplates& MakeTemplates(const std::string& name) {
    engine::SceneObject& prototype = m_engine.CreateObjectAsleep(name);
    prototype.AddComponent<GhostStub>();
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Templates");
    ScriptingTemplates& templates = o.AddComponent<ScriptingTemplates>();
    templates.m_scriptingTemplates.emplace_back(
        std::make_shared<engine::TemplateAsset>(engine::Ref<engine::SceneObject>(prototype), false));
    m_engine.WakeTree(o);
    m_made.push_back(&o);
    return templates;
  }

  /// A universe whose active room sits at `at`.
  PixelRoom& MakeActiveRoom(engine::Vec3 at) {
    engine::SceneObject& level = m_engine.CreateObjectAsleep("Level");
    Universe& universe = level.AddComponent<Universe>();
    engine::SceneObject& worldObject = m_engine.CreateObjectAsleep("World", &level);
    World& world = worldObject.AddComponent<World>();
    universe.m_frontWorld = engine::Ref<World>(world);
    engine::SceneObject& roomObject = m_engine.CreateObjectAsleep("Room1", &worldObject);
    roomObject.GetTransform().SetPosition(at);
    // A room without its one tile map has no area and is never entered.
    engine::SceneObject& tiles = m_engine.CreateObjectAsleep("Tilemap", &roomObject);
    engine::TileMapLayer layer;
    layer.name = "Ground";
    layer.rows.assign(4, std::string(4, '.'));
    tiles.AddComponent<engine::TileMap>().SetLayers({layer});
    PixelRoom& room = roomObject.AddComponent<PixelRoom>();
    m_engine.WakeTree(level);
    world.SetActiveRoom(&room);
    m_made.push_back(&level);
    return room;
  }

  /// Ends what a case made, so the next one finds only its own.
  void EndCase() {
    for (engine::SceneObject* o : m_made) engine::Destroy(*o);
    m_made.clear();
    GhostStub::g_calls.clear();
    GhostStub::g_fadeIns.clear();
    Step();
  }

  std::vector<engine::SceneObject*> m_made;

  static std::string ShowGhostGraph(bool atRoom) {
    return std::string(R"({"type": "CreateAndShowGhost", "fields": {"m_offset": [3, 1], "m_roomInsteadOfQuibOffset": )") +
           (atRoom ? "true" : "false") + "}}";
  }
};

TEST_F(GhostTest, TheTemplateListFindsTemplatesByRootNameAndWarnsForAMissingOne) {
  ScriptingTemplates& templates = MakeTemplates("Ghost");
  EXPECT_EQ(ScriptingTemplates::instance(), &templates);
  ASSERT_NE(templates.GetTemplate("Ghost"), nullptr);
  EXPECT_EQ(templates.GetTemplate("Ghost")->Root()->Name(), "Ghost");

  engine::test::LogCapture log;
  EXPECT_EQ(templates.GetTemplate("Goblin"), nullptr);
  EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Warning, {"] Could not find template with name Goblin."}));
}

// The ghost appears at the hero or at the room's origin plus the offset, on the z of the level, under the
// room; it is turned toward the hero before it fades in, and the action holds its state until the fade ends.
TEST_F(GhostTest, TheGhostIsPlacedBesideTheHeroOrTheRoomAndTheActionWaitsForItsFadeIn) {
  struct Case {
    bool atRoom;
    const char* name;
  };
  for (const Case c : {Case{false, "at the hero"}, Case{true, "at the room"}}) {
    SCOPED_TRACE(c.name);
    Quib& quib = MakeQuib(1, 3, 10.0f);
    m_made.push_back(&quib.Object());
    MakeTemplates("Ghost");
    PixelRoom& room = MakeActiveRoom({40.0f, 20.0f, 5.0f});
    Step();
    const engine::Vec3 anchor = c.atRoom ? room.GetTransform().Position() : quib.quibPosition();

    engine::Fsm& script = MakeOneState(ShowGhostGraph(c.atRoom));
    Step(3);
    EXPECT_EQ(script.ActiveStateName(), "Run") << "waiting for the fade-in";
    ASSERT_EQ(GhostStub::g_calls, (std::vector<std::string>{"Ghost(Clone) face", "Ghost(Clone) show"}));

    std::vector<GhostStub*> ghosts;
    room.Object().GetComponentsInChildren(ghosts);
    ASSERT_EQ(ghosts.size(), 1u) << "spawned under the active room";
    const engine::Vec3 at = ghosts[0]->GetTransform().Position();
    EXPECT_NEAR(at.x, anchor.x + 3.0f, 1e-4f);
    EXPECT_NEAR(at.y, anchor.y + 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);

    GhostStub::g_fadeIns[0]();
    Step();
    EXPECT_EQ(script.ActiveStateName(), "Done");
    m_made.push_back(&script.Object());
    EndCase();
  }
}

TEST_F(GhostTest, WithoutTheTemplateOrAnActiveRoomTheGhostActionWarnsAndFinishes) {
  struct Case {
    const char* name;
    bool templates;
    const char* templateName;
    bool room;
    const char* warning;
  };
  const Case cases[] = {
      {"no template list", false, "", true, "no template list"},
      {"no ghost template", true, "Goblin", true, "Could not find template with name Ghost."},
      {"no active room", true, "Ghost", false, "no active room"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture log;
    m_made.push_back(&MakeQuib().Object());
    if (c.templates) MakeTemplates(c.templateName);
    if (c.room) MakeActiveRoom({});
    Step();
    engine::Fsm& script = MakeOneState(ShowGhostGraph(false));
    Step(2);
    EXPECT_EQ(script.ActiveStateName(), "Done");
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, c.warning));
    EXPECT_TRUE(GhostStub::g_calls.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    m_made.push_back(&script.Object());
    EndCase();
  }
}

TEST_F(GhostTest, AppearAndDisappearCallEveryGhostOfTheSceneAndFinish) {
  for (const char* name : {"Ghost A", "Ghost B"}) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep(name);
    o.AddComponent<GhostStub>();
    m_engine.WakeTree(o);
  }
  engine::Fsm& appear = MakeOneState(R"({"type": "GhostAppearAction"})");
  Step(2);
  EXPECT_EQ(appear.ActiveStateName(), "Done");
  engine::Fsm& disappear = MakeOneState(R"({"type": "GhostDisappearAction"})");
  Step(2);
  EXPECT_EQ(disappear.ActiveStateName(), "Done");
  EXPECT_EQ(GhostStub::g_calls, (std::vector<std::string>{"Ghost A show", "Ghost B show", "Ghost A hide", "Ghost B hide"}));
}

}  // namespace
}  // namespace game
