// The shipped map state machine over the five-icon chain: the road to build drawn and walked, the visit
// without one, the camera glides, the idle buttons, and zooming out to pick a zone and back in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/base/find_in_scenes.h"
#include "core/base/register_core_base_types.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/fsm.h"
#include "menus/map/map_overlays.h"
#include "presentation/anim/ov_ps_anim.h"
#include "presentation/register_presentation_types.h"
#include "menus/map/world_map_draggable_camera.h"
#include "tests/menus/map/map_presenter_fixture.h"
#include "tests/presentation/audio/counting_audio.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using test::Bit;

constexpr const char* NODE_SOUND = "resources/Audio/MenuSelect.wav";
constexpr const char* UNLOCK_SOUND = "resources/Audio/HiddenAreaReveal.wav";

// Each test calls StartMachine before it reads the machine: State, SetObject and StepToState go
// through m_fsm, which is null until then.
class MapMachineTest : public test::MapPresenterTest {
protected:
  void SetUp() override {
    auto audio = std::make_unique<test::CountingAudio>();
    // The raw pointer is taken before the move because the manager owns the counter afterwards;
    // m_audio can be read until TearDown drops the implementation.
    m_audio = audio.get();
    AudioManager::SetImpl(std::move(audio));
  }
  void TearDown() override { AudioManager::SetImpl(nullptr); }

  /// The map with its machine; the road sounds set as the scene sets them.
  MapPresenter& StartMachine() {
    // An empty layout keeps the chain's own positions, and true puts the state machine on the
    // presenter's object, where the next line fetches it.
    MapPresenter& presenter = StartMap({}, true);
    m_fsm = presenter.Object().GetComponent<engine::Fsm>();
    SetObject("emptyNodeSound", {nullptr, NODE_SOUND});
    SetObject("unlockSound", {nullptr, UNLOCK_SOUND});
    return presenter;
  }
  void SetObject(const char* variable, engine::fsm::ObjectValue value) {
    engine::fsm::Variable* v = m_fsm->FindVariable(variable);
    // The assertion ends this helper and not the test that called it: a variable that is not found
    // gives a recorded failure instead of a write through null.
    ASSERT_NE(v, nullptr) << variable;
    v->Set(std::move(value));
  }
  std::string State() const { return m_fsm->ActiveStateName(); }
  /// Steps until the machine is in `state`, recording every state it passes.
  bool StepToState(const std::string& state, int frames = 900) {
    return StepUntil(
        [&] {
          // Repeats of the state last recorded are dropped, so a state held for 60 frames gives
          // one entry. The trace is not cleared here: a later call appends to it.
          if (m_trace.empty() || m_trace.back() != State()) m_trace.push_back(State());
          return State() == state;
        },
        frames);
  }
  /// The road segments the builder drew (those outside the open roads' own list).
  std::vector<engine::LineRenderer*> BuiltSegments(MapPresenter& presenter) {
    MapPaths* paths = presenter.GetView()->mapPaths.Get();
    std::vector<engine::LineRenderer*> built;
    for (std::size_t i = 0; i < paths->GetTransform().ChildCount(); ++i) {
      // A child may have no line renderer; the null is filtered out below. Children are read in
      // order, so the tests take built[0] as the stretch drawn first.
      engine::LineRenderer* line = paths->GetTransform().Child(i).Object().GetComponent<engine::LineRenderer>();
      const auto& listed = paths->pathInstances();
      const bool inList = std::any_of(listed.begin(), listed.end(), [line](const auto& r) { return r.Get() == line; });
      if (line != nullptr && !inList) built.push_back(line);
    }
    return built;
  }
  /// One-shots of the clip loaded from `path`, whatever name the clip goes by.
  int Plays(const std::string& path) const {
    // Cuts the file name without folder and extension: in "resources/Audio/MenuSelect.wav" the
    // last slash is at 15 and the dot at 26, so 10 characters from 16 on give "MenuSelect". A
    // recorded name that contains this stem counts as a match.
    const std::string stem = path.substr(path.rfind('/') + 1, path.rfind('.') - path.rfind('/') - 1);
    int n = 0;
    for (const auto& [name, count] : m_audio->played) n += name.find(stem) != std::string::npos ? count : 0;
    return n;
  }
  float CameraX() const { return m_camera->GetTransform().Position().x; }

  test::CountingAudio* m_audio = nullptr;
  engine::Fsm* m_fsm = nullptr;
  std::vector<std::string> m_trace;
};

TEST_F(MapMachineTest, EveryVisitEndsIdleOnAnIconWithInputOn) {
  struct Case {
    const char* name;
    bool nextLevelOpen;
    std::vector<std::string> states;
    std::string at;
  };
  // With Forest 1-1 completed and Forest 1-2 closed, the machine builds the road and walks the
  // avatar along it, so the visit ends one level further than the save said. With Forest 1-2 open
  // it goes from Init straight to HeroCamera.
  const Case cases[] = {
      {"a road to build", false,
       {"Init", "RoadCamera", "BuildRoad", "WalkToNewIcon", "HeroCamera", "IdleOnIcon"}, "Forest 1-2"},
      {"no road to build", true, {"Init", "HeroCamera", "IdleOnIcon"}, "Forest 1-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_records = SavedLevelRecords();
    m_trace.clear();
    Store("Forest 1-1", true, true);
    if (c.nextLevelOpen) Store("Forest 1-2", false, true);
    m_save->level.currentLevelId = "Forest 1-1";
    MapPresenter& presenter = StartMachine();
    ASSERT_TRUE(StepToState("IdleOnIcon"));
    // The road check and the greeting pass within the frame they are entered in: only the states that
    // last a frame are seen.
    EXPECT_EQ(m_trace, c.states);
    EXPECT_TRUE(presenter.inputActive());
    EXPECT_EQ(At(presenter), c.at);
    EXPECT_EQ(m_camera->GetTransform().Parent(), &presenter.quibAvatar()->GetTransform());
    // The camera hangs on the avatar by now. It is taken off first so that destroying the avatar
    // leaves m_camera for the next case.
    m_camera->GetTransform().SetParent(nullptr);
    engine::Destroy(presenter.Object());
    // The presenter is still read here after its own Destroy call, so this relies on the removal
    // taking effect later, with the Step that follows.
    engine::Destroy(presenter.quibAvatar()->Object());
    Step();
  }
}

TEST_F(MapMachineTest, TheNewRoadGrowsThroughEachWayPointAndOpensTheNextLevel) {
  Store("Forest 1-1", true, true);
  m_save->level.currentLevelId = "Forest 1-1";
  engine::test::LogCapture log;
  WorldMapDraggableCamera& drag = m_camera->Object().AddComponent<WorldMapDraggableCamera>();
  MapPresenter& presenter = StartMachine();
  // The shipped unlock effect, as the map scene names it.
  engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
  // The effect comes from a JSON template and the test looks for its OvPSAnim, so the component
  // types are registered before the machine gets as far as playing it.
  RegisterCoreBaseTypes(registry);
  RegisterPresentationTypes(registry);
  SetObject("levelUnlockEffect", {nullptr, "templates/map/level_unlock_effect.json"});
  ASSERT_TRUE(StepToState("BuildRoad"));
  EXPECT_FALSE(presenter.inputActive());
  EXPECT_FALSE(drag.IsEnabled()) << "no drag while the road is drawn";
  EXPECT_FLOAT_EQ(CameraX(), 150.0f) << "over the middle of the stretch from Forest 1-1 to Forest 1-2";

  // One second of road: 45 units from Forest 1-1 (x 100) towards the way-point at 150.
  Step(60);
  std::vector<engine::LineRenderer*> built = BuiltSegments(presenter);
  // At 145 the line is still 5 units short of the way-point, so there is a single segment, no node
  // sound yet, and the icon at index 4, Forest 1-2, stays closed.
  ASSERT_EQ(built.size(), 1u);
  EXPECT_NEAR(built[0]->GetPosition(0).x, 100.0f, 1e-4f);
  EXPECT_NEAR(built[0]->GetPosition(1).x, 145.0f, 1e-2f);
  EXPECT_EQ(Plays(NODE_SOUND), 0);
  EXPECT_FALSE(m_icons[4]->isReachableByRoad());

  ASSERT_TRUE(StepToState("WalkToNewIcon"));
  built = BuiltSegments(presenter);
  ASSERT_EQ(built.size(), 2u) << "one segment up to the way-point, one on from it";
  EXPECT_NEAR(built[1]->GetPosition(0).x, 150.0f, 1e-4f);
  EXPECT_NEAR(built[1]->GetPosition(1).x, 200.0f, 1e-4f);
  EXPECT_EQ(Plays(NODE_SOUND), 1);
  EXPECT_EQ(Plays(UNLOCK_SOUND), 1);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Map road opened to Forest 1-2"));
  OvPSAnim* effect = FindInScenes<OvPSAnim>();
  ASSERT_NE(effect, nullptr) << "the unlock effect plays at the new level";
  const engine::Vec3 at = m_icons[4]->GetTransform().Position();
  EXPECT_EQ(effect->GetTransform().Position(), (engine::Vec3{at.x, at.y, at.z - 5.0f})) << "in front of the icon";
  // The setup stored a record for Forest 1-1 alone; this one has to come from opening the road.
  const LevelRecord* stored = m_records.GetLevelRecord("Forest 1-2");
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(stored->isAccessibleByRoad);
  EXPECT_FALSE(presenter.inputActive());

  ASSERT_TRUE(StepToState("IdleOnIcon"));
  Step();
  EXPECT_EQ(FindInScenes<OvPSAnim>(), nullptr) << "the effect goes once its sparkles have faded";
  EXPECT_TRUE(drag.IsEnabled()) << "the drag works once the avatar stands idle";
  EXPECT_TRUE(presenter.inputActive());
  EXPECT_EQ(At(presenter), "Forest 1-2");
  EXPECT_EQ(Shown(presenter), "Forest 1-2");
  EXPECT_EQ(BuiltSegments(presenter).size(), 2u) << "the built road stays";
}

TEST_F(MapMachineTest, AGlideTakesExactlyTheTweenTime) {
  Store("Forest 1-1", true, true);
  m_save->level.currentLevelId = "Forest 1-1";
  MapPresenter& presenter = StartMachine();
  m_fsm->FindVariable("tweenTime")->Set(2.0f);
  ASSERT_TRUE(StepToState("RoadCamera"));
  const float from = CameraX();
  // Seven steps of 0.25 s make 1.75 s, just short of the 2 s glide, and the single step below
  // makes exactly 2 s. Quarters add up without rounding in binary, so the end falls on that step.
  Step(7, 0.25);
  EXPECT_EQ(State(), "RoadCamera");
  EXPECT_GT(CameraX(), from);
  EXPECT_LT(CameraX(), 150.0f);
  Step(1, 0.25);
  EXPECT_NE(State(), "RoadCamera") << "the glide ends at 2 s";
  EXPECT_FLOAT_EQ(CameraX(), 150.0f);
  (void)presenter;
}

TEST_F(MapMachineTest, StartOpensTheOptionsAndOptionZoomsOut) {
  struct Case {
    const char* name;
    std::uint32_t pressed;
    std::string state;
  };
  // Forest 1-2 is open in each case, so the machine reaches IdleOnIcon without building a road.
  // With both buttons down in the same frame, Start wins.
  const Case cases[] = {
      {"Start", Bit(ButtonCode::Start), "Options"},
      {"Option", Bit(ButtonCode::Option), "ZoomOut"},
      {"both at once", Bit(ButtonCode::Start) | Bit(ButtonCode::Option), "Options"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_records = SavedLevelRecords();
    Store("Forest 1-1", true, true);
    Store("Forest 1-2", false, true);
    m_save->level.currentLevelId = "Forest 1-1";
    MapPresenter& presenter = StartMachine();
    ASSERT_TRUE(StepToState("IdleOnIcon"));
    m_buttons->held = c.pressed;
    Step(2);
    m_buttons->held = 0;
    EXPECT_EQ(State(), c.state);
    EXPECT_FALSE(presenter.inputActive());
    m_camera->GetTransform().SetParent(nullptr);
    engine::Destroy(presenter.Object());
    engine::Destroy(presenter.quibAvatar()->Object());
    Step();
  }
}

class MapZoneTest : public MapMachineTest {
protected:
  MapZoneTest() {
    // Replaces the chain before StartMap reads m_rows. Forest and swamp both begin with a
    // way-point, so the swamp case tells a zone's first level from its first icon: the avatar must
    // end at Swamp 1-1, not at Road2.
    m_rows = {{"Town", WorldType::village, 1},
              {"Road1", WorldType::forest, 0},
              {"Forest 1-1", WorldType::forest, 1},
              {"Road2", WorldType::swamp, 0},
              {"Swamp 1-1", WorldType::swamp, 1}};
  }
};

TEST_F(MapZoneTest, ZoomingOutPicksOnlyAnOpenZoneAndZoomsBackIn) {
  struct Case {
    const char* name;
    const char* from;
    bool swampOpen;
    WorldType picked;   // debug for Cancel
    std::string at;
  };
  // The avatar moves when the picked zone is open and has a level: swamp needs its record stored,
  // the village is open here without one, and lava has no icon in this chain.
  const Case cases[] = {
      {"a closed zone leaves the avatar where it was", "Forest 1-1", false, WorldType::swamp, "Forest 1-1"},
      {"an open zone takes the avatar to its first level", "Forest 1-1", true, WorldType::swamp, "Swamp 1-1"},
      {"back to town", "Forest 1-1", false, WorldType::village, "Town"},
      {"the zone the avatar is in", "Forest 1-1", false, WorldType::forest, "Forest 1-1"},
      {"a zone without icons", "Town", false, WorldType::lava, "Town"},
      {"Cancel", "Forest 1-1", true, WorldType::debug, "Forest 1-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_records = SavedLevelRecords();
    Store("Forest 1-1", false, true);   // open, not completed: no road to build
    if (c.swampOpen) Store("Swamp 1-1", false, true);
    m_save->level.currentLevelId = c.from;
    // The overlays sit on an object of their own, which the machine gets through its mapOverlays
    // variable before it can reach PickZone. It is not part of the presenter's tree, so the case
    // destroys it separately.
    engine::SceneObject& overlaysObject = engine::SceneObject::Create("MapOverlays");
    MapOverlays& overlays = overlaysObject.AddComponent<MapOverlays>();
    MapPresenter& presenter = StartMachine();
    SetObject("mapOverlays", {engine::Ref<engine::SceneObject>(overlaysObject), ""});
    ASSERT_TRUE(StepToState("IdleOnIcon"));
    const engine::Vec3 was = presenter.quibAvatar()->GetTransform().Position();

    presenter.ZoomOut();
    ASSERT_TRUE(StepToState("ZoomOut"));
    // Four steps of 0.25 s give the zoom-out 1 s, after which the camera has its wide size of 600
    // and the machine waits in PickZone.
    Step(4, 0.25);
    EXPECT_EQ(State(), "PickZone");
    EXPECT_FLOAT_EQ(m_camera->orthographicSize(), 600.0f);
    EXPECT_EQ(m_camera->GetTransform().Position(), (engine::Vec3{0, 70, -100}));
    EXPECT_EQ(presenter.quibAvatar()->GetTransform().Position(), was) << "the zoom leaves the avatar";
    EXPECT_FALSE(presenter.inputActive());

    if (c.picked == WorldType::debug) {
      m_buttons->held = Bit(ButtonCode::Cancel);
      Step();
      m_buttons->held = 0;
    } else {
      overlays.AnnounceZoneSelected(c.picked);   // as a click on the zone's outline does
    }
    ASSERT_TRUE(StepToState("ZoomIn"));
    // The avatar is already at the picked zone when ZoomIn begins, so the camera closes in on its
    // new place.
    EXPECT_EQ(At(presenter), c.at);
    Step(5, 0.25);
    ASSERT_EQ(State(), "IdleOnIcon");
    const engine::Vec3 avatar = presenter.quibAvatar()->GetTransform().Position();
    EXPECT_FLOAT_EQ(m_camera->orthographicSize(), 100.0f);
    EXPECT_FLOAT_EQ(m_camera->GetTransform().Position().x, avatar.x);
    EXPECT_FLOAT_EQ(m_camera->GetTransform().Position().y, avatar.y);
    EXPECT_EQ(m_camera->GetTransform().Parent(), &presenter.quibAvatar()->GetTransform());
    EXPECT_TRUE(presenter.inputActive());
    EXPECT_EQ(Shown(presenter), c.at);

    m_camera->GetTransform().SetParent(nullptr);
    // The cases share this camera, so its size is put back even when an EXPECT above has failed,
    // since that does not end the test.
    m_camera->SetOrthographicSize(100.0f);
    engine::Destroy(presenter.Object());
    engine::Destroy(presenter.quibAvatar()->Object());
    engine::Destroy(overlaysObject);
    Step();
  }
}

}  // namespace
}  // namespace game
