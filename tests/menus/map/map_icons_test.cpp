// The world map's icons, the roads drawn over them and the walking avatar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/line_renderer.h"
#include "menus/map/map_icon.h"
#include "menus/map/map_paths.h"
#include "menus/map/quib_avatar.h"
#include "tests/menus/map/map_chain_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;

class MapIconsTest : public test::MapChainTest {
protected:
  /// A segment template: a line renderer on an inactive object.
  MapPaths& MakePaths() {
    // The template itself stays inactive, so it is not drawn as a road; the segments under test
    // are those found in pathInstances().
    engine::SceneObject& templ = m_engine.CreateObjectAsleep("Segment");
    templ.AddComponent<engine::LineRenderer>();
    templ.SetActive(false);
    engine::SceneObject& o = m_engine.CreateObjectAsleep("MapPaths");
    MapPaths& paths = o.AddComponent<MapPaths>();
    paths.m_lineRendererTemplate = templ.GetComponent<engine::LineRenderer>();
    m_engine.WakeTree(o);
    return paths;
  }
};

TEST_F(MapIconsTest, OpennessAndRoadsFollowTheSave) {
  using Rows = std::vector<test::IconRow>;
  struct Stored {
    const char* id;
    bool completed;
    bool accessible;
  };
  // One save and chain with what they should give: which icons are open, whether a road remains to
  // be built, which stretches are drawn, and how often the chain's bad end is reported.
  struct Case {
    const char* name;
    std::vector<Stored> records;
    Rows chain;
    std::vector<bool> reachable;          // per icon, in chain order
    bool roadToBuild;
    std::vector<std::pair<float, float>> segments;   // start and end x of each drawn segment
    int endWarnings;
  };
  const Rows debugChain = {{"Town", WorldType::village, 1}, {"Road1", WorldType::forest, 0},
                            {"Debug 1-1", WorldType::debug, 1}, {"Road2", WorldType::forest, 0},
                            {"Forest 1-2", WorldType::forest, 2}};
  // The level table has no Forest 9, so Road3 is a way-point, and with no icon after it the chain
  // ends on an empty node.
  const Rows endsEmpty = {{"Town", WorldType::village, 1}, {"Road1", WorldType::forest, 0},
                           {"Forest 1-1", WorldType::forest, 1}, {"Road2", WorldType::forest, 0},
                           {"Road3", WorldType::forest, 9}};
  // A way-point is open only when the next playable icon is, so Road1 stays closed in a fresh save
  // although the town is open. Icons stand 50 units apart, so icon 2 is at x = 100: a completed
  // Forest 1-1 draws 0 to 50 and 50 to 100 and leaves the road to Forest 1-2 to build. After a
  // completed debug level the whole road is drawn, with nothing to build, though Forest 1-2 stays
  // closed.
  const Case cases[] = {
      {"a fresh save", {}, test::FIVE_ICONS, {true, false, false, false, false}, true, {}, 0},
      {"the town's stored record closed", {{"Town", false, false}}, test::FIVE_ICONS,
       {true, false, false, false, false}, true, {}, 0},
      {"the first level completed, the next closed", {{"Forest 1-1", true, true}}, test::FIVE_ICONS,
       {true, true, true, false, false}, true, {{0, 50}, {50, 100}}, 0},
      {"the next level open", {{"Forest 1-1", true, true}, {"Forest 1-2", false, true}}, test::FIVE_ICONS,
       {true, true, true, true, true}, false, {{0, 50}, {50, 100}, {100, 150}, {150, 200}}, 0},
      {"a debug level completed before a closed one", {{"Debug 1-1", true, true}}, debugChain,
       {true, true, true, false, false}, false, {{0, 50}, {50, 100}, {100, 150}, {150, 200}}, 0},
      {"an empty way-point ending the chain", {{"Forest 1-1", true, true}}, endsEmpty,
       {true, true, true, false, false}, true, {{0, 50}, {50, 100}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The save stub points at m_records, so the object is emptied in place and the pointer stays
    // good. This and the Store calls come before MakeChain, because the icons read their records
    // when they wake.
    m_records = SavedLevelRecords();
    for (const Stored& s : c.records) Store(s.id, s.completed, s.accessible);
    std::vector<MapIcon*> icons = MakeChain(c.chain);
    MapPaths& paths = MakePaths();
    // The capture starts after the chain is awake, so only warnings from the queries and the
    // ShowPaths call below are counted.
    engine::test::LogCapture log;

    std::vector<bool> reachable;
    for (MapIcon* icon : icons) reachable.push_back(icon->isReachableByRoad());
    EXPECT_EQ(reachable, c.reachable);
    EXPECT_EQ(paths.ShowPaths(icons), c.roadToBuild);
    std::vector<std::pair<float, float>> drawn;
    for (const auto& segment : paths.pathInstances()) {
      ASSERT_EQ(segment->positionCount(), 2);
      drawn.emplace_back(segment->GetPosition(0).x, segment->GetPosition(1).x);
      // Segments hang under the paths object, not beside it.
      EXPECT_EQ(&segment->Object().Parent()->GetTransform(), &paths.GetTransform());
    }
    EXPECT_EQ(drawn, c.segments);
    const std::string warning = " Unexpected empty node Road3 does not have a next icon. Should not end on an empty node.";
    int warnings = 0;
    for (const std::string& text : log.Texts(LogLevel::Warning)) warnings += text.find(warning) != std::string::npos;
    EXPECT_EQ(warnings, c.endWarnings);
    // The town counts as open, and a stored town record is opened in the save.
    const LevelRecord* town = m_records.GetLevelRecord("Town");
    // Only the row that stores a town record gets here. It was stored as closed, so finding it
    // open shows that the icon wrote to the save's own record.
    if (town != nullptr) {
      EXPECT_TRUE(town->isAccessibleByRoad);
    }

    // Art shows exactly on open icons; a second ShowPaths replaces the segments.
    for (MapIcon* icon : icons) {
      icon->SetMapIcon(&m_engine.CreateObjectAsleep("Art"));
      EXPECT_EQ(icon->mapIconInstance()->ActiveSelf(), icon->isReachableByRoad()) << icon->Object().Name();
    }
    // Had the new segments been added to the old ones, the count would double: two stretches would
    // become four.
    paths.ShowPaths(icons);
    EXPECT_EQ(paths.pathInstances().size(), c.segments.size());
    // Destroy takes effect with the next Step, which clears this row's icons and roads before the
    // next row builds its own.
    for (MapIcon* icon : icons) engine::Destroy(icon->Object());
    engine::Destroy(paths.Object());
    Step();
  }
}

TEST_F(MapIconsTest, OpeningAnIconStoresItsRecordAndPopsItsArtIn) {
  Store("Forest 1-1", true, true, {"a", "b", "c"});
  std::vector<MapIcon*> icons = MakeChain();
  MapIcon& next = *icons[4];
  ASSERT_FALSE(next.isReachableByRoad());
  EXPECT_EQ(m_records.GetLevelRecord("Forest 1-2"), nullptr) << "a fresh record is the icon's alone";
  EXPECT_TRUE(icons[2]->isPerfected());
  EXPECT_EQ(icons[2]->rescuedVillagers(), 3);
  // The playable neighbours skip way-points: Road1 looks ahead to Forest 1-1, Road2 looks back to
  // it, and the town has nothing before it.
  EXPECT_EQ(icons[1]->nextPlayableIcon(), icons[2]);
  EXPECT_EQ(icons[3]->previousPlayableIcon(), icons[2]);
  EXPECT_EQ(icons[0]->previousPlayableIcon(), nullptr);

  engine::SceneObject& art = engine::SceneObject::Create("Art");
  next.SetMapIcon(&art);
  EXPECT_FALSE(art.ActiveSelf());
  // Opening the icon is what puts its record into the save. Until then the save holds no entry for
  // this level, and the icon works with one of its own.
  next.SetIsReachableByRoad(true);
  const LevelRecord* stored = m_records.GetLevelRecord("Forest 1-2");
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(stored->isAccessibleByRoad);
  EXPECT_EQ(stored->levelId, "Forest 1-2");
  EXPECT_EQ(m_save->saves, 0) << "the file waits for the next save point";
  EXPECT_TRUE(art.ActiveSelf());
  // The art is switched on in the same call but starts at almost no size, so it grows into view
  // instead of flashing up at full size for a frame.
  EXPECT_LT(art.GetTransform().LocalScale().x, 0.001f);
  Step(20);   // a third of a second: past the 0.25 s pop
  EXPECT_FLOAT_EQ(art.GetTransform().LocalScale().x, 1.0f);
  // The way-point before the level was never opened itself; it follows the next playable icon.
  EXPECT_TRUE(icons[3]->isReachableByRoad());

  // A new art instance replaces the old one.
  engine::SceneObject& other = m_engine.CreateObjectAsleep("Other");
  // The reference reads as null once its object is destroyed, so the old art can be checked
  // without touching a dead object.
  const engine::Ref<engine::SceneObject> oldArt(art);
  next.SetMapIcon(&other);
  Step();
  EXPECT_EQ(oldArt.Get(), nullptr) << "the old art is destroyed";
  EXPECT_EQ(other.GetTransform().LocalPosition().z, -1.0f);
}

TEST_F(MapIconsTest, AnIconWithoutRecordsYetRetriesItsInit) {
  // With no records at hand when the icons wake, their own initialisation can't finish. They must
  // stay usable in that state and gain their level and click area once Init is called again.
  m_save->records.clear();
  std::vector<MapIcon*> icons = MakeChain();
  MapIcon& forest = *icons[2];
  EXPECT_FALSE(forest.initialized());
  EXPECT_FALSE(forest.isLevel()) << "an uninitialised icon is a way-point to everyone";
  EXPECT_EQ(forest.Object().GetComponent<engine::BoxCollider>(), nullptr);

  m_save->records = {&m_records};
  forest.Init();
  ASSERT_TRUE(forest.initialized());
  EXPECT_EQ(forest.levelId(), "Forest 1-1");
  engine::BoxCollider* click = forest.Object().GetComponent<engine::BoxCollider>();
  ASSERT_NE(click, nullptr);
  // Icons are 50 units apart, so 30-unit boxes leave a 20-unit gap between neighbours and a click
  // can't hit two of them.
  EXPECT_EQ(click->Size().x, 30.0f);

  struct Clicks final : engine::Component {
    void On(MapIcon& icon) { seen.push_back(&icon); }
    std::vector<MapIcon*> seen;
  };
  Clicks& clicks = m_engine.CreateObjectAsleep("Clicks").AddComponent<Clicks>();
  forest.Clicked.Add(clicks, &Clicks::On);
  engine::test::LogCapture log;
  forest.OnClick();
  EXPECT_EQ(clicks.seen, std::vector<MapIcon*>{&forest});
  EXPECT_TRUE(log.HasContaining(LogLevel::Info, " MapIcon Forest 1-1 was clicked."));
}

class AvatarTest : public MapIconsTest {
protected:
  /// An avatar at the origin showing form 1, its animation listing `clips`.
  QuibAvatar& MakeAvatar(std::vector<std::string> clips = {"idle", "walk", "run"}, int form = 1) {
    // The template is kept inactive and carries the clip list; the avatar's own animation, which
    // Clips returns, is the one that records what was played.
    engine::SceneObject& templ = m_engine.CreateObjectAsleep("Form1");
    templ.AddComponent<test::AvatarClips>().clips = std::move(clips);
    templ.SetActive(false);
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Avatar");
    engine::SceneObject& parent = m_engine.CreateObjectAsleep("AnimParent", &o);
    QuibAvatar& avatar = o.AddComponent<QuibAvatar>();
    avatar.m_quibAnimTemplates = {templ.GetComponent<test::AvatarClips>()};
    avatar.m_animParent = &parent;
    avatar.m_speed = 5.0f;
    m_engine.WakeTree(o);
    // Init picks the form after the avatar is awake. Forms count from 1, so with this single
    // template only form 1 yields an animation.
    avatar.Init(form);
    return avatar;
  }
  static test::AvatarClips* Clips(QuibAvatar& avatar) { return dynamic_cast<test::AvatarClips*>(avatar.quibAnim()); }
  // The facing is the sign of the animation parent's x scale: 1 looks right and -1 looks left.
  static float Facing(QuibAvatar& avatar) { return avatar.m_animParent->GetTransform().LocalScale().x; }
};

TEST_F(AvatarTest, WalksToItsTargetAtItsSpeedAndStandsThere) {
  struct Case {
    const char* name;
    std::vector<std::string> clips;
    engine::Vec3 target;
    const char* moving;
    float facing;
  };
  // An avatar without a run clip falls back to walking, and a move with no sideways part leaves
  // the facing as it was. All three targets are 10 units away, so the timing below fits each row.
  const Case cases[] = {
      {"to the right, running", {"idle", "walk", "run"}, {10, 0, 0}, "run", 1.0f},
      {"to the left, walking without a run", {"idle", "walk"}, {-10, 0, 0}, "walk", -1.0f},
      {"straight up keeps the facing", {"idle", "walk", "run"}, {0, 10, 0}, "run", 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuibAvatar& avatar = MakeAvatar(c.clips);
    ASSERT_NE(Clips(avatar), nullptr);
    EXPECT_FALSE(avatar.isWalking());
    int arrivals = 0;
    avatar.MoveTo(c.target, [&arrivals] { ++arrivals; });
    EXPECT_TRUE(avatar.isWalking());
    EXPECT_EQ(Facing(avatar), c.facing);
    // Two seconds at 60 frames a second are 120 steps. After 119 the avatar has covered about 9.92
    // units and must still be walking; the two steps that follow pass the mark with one frame to
    // spare for rounding.
    Step(119, 1.0 / 60.0);
    EXPECT_EQ(arrivals, 0) << "10 units at 5 per second take 2 s";
    EXPECT_TRUE(avatar.isWalking());
    Step(2, 1.0 / 60.0);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(avatar.isWalking());
    const engine::Vec3 at = avatar.GetTransform().Position();
    EXPECT_NEAR(at.x, c.target.x, 0.01f) << "never past the target";
    EXPECT_NEAR(at.y, c.target.y, 0.01f);
    // The first "idle" comes from Init, the moving clip from MoveTo and the last "idle" from the
    // arrival. Each is played once, not restarted every frame.
    EXPECT_EQ(Clips(avatar)->played, (std::vector<std::string>{"idle", c.moving, "idle"}));
    // Further frames at the target must not call the arrival callback again.
    Step(10);
    EXPECT_EQ(arrivals, 1);
    engine::Destroy(avatar.Object());
    Step();
  }
}

TEST_F(AvatarTest, AFormWithoutTemplateLeavesItStanding) {
  // The two forms lie just outside the single template, one below and one above.
  for (int form : {0, 2}) {
    SCOPED_TRACE(form);
    QuibAvatar& avatar = MakeAvatar({"idle"}, form);
    EXPECT_EQ(avatar.quibAnim(), nullptr);
    avatar.MoveTo({10, 0, 0}, [] { ADD_FAILURE() << "no walk without an animation"; });
    // 200 frames are over three seconds, longer than the two a 10-unit walk would take, so a walk
    // that had started would have shown itself by now.
    Step(200);
    EXPECT_FALSE(avatar.isWalking());
    EXPECT_EQ(avatar.GetTransform().Position(), engine::Vec3{});
  }
}

}  // namespace
}  // namespace game
