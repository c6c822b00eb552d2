// The lost villager: a rescue once per touch and per level, the unique villager's line with the world
// paused, the stand-in for a villager rescued before, and the random rescue clip.
#include "objects/villagers/lost_villager.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/objects/villagers/villager_fixture.h"
#include "world/progress/level_record.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::test::LogCapture;

// Drives lost villagers by calling their trigger handler directly with the hero's collider, then
// compares the events, log lines and clips that follow. MakeVillager places a villager by id, and
// the fixture's table decides from that id whether it speaks first or is rescued at once. Events
// gather in the list behind Seen() and clips in g_clipsPlayed, both in the order they happened, so
// the tests check sequence as well as content. A villager that leaves is watched through an
// engine::Ref, which reads null once it is gone.
class LostVillagerTest : public test::VillagerTest {
protected:
  /// A lost villager as its template makes it: art under "Art", rescue clips rescue1 and rescue2, and
  /// a stand-in drawn by a ClipAnim named "StandIn".
  LostVillager& MakeVillager(const std::string& id, engine::Vec2 at = {4.0f, 1.0f}) {
    // The object stays asleep until Place, so the collider, art parent and clip names are all
    // there when the villager wakes.
    engine::SceneObject& o = Trigger(m_engine.CreateObjectAsleep("LostVillager"), at);
    engine::SceneObject& art = engine::SceneObject::Create("Art", &o);
    engine::SceneObject& standIn = engine::SceneObject::Create("StandIn");
    standIn.SetActive(false);
    LostVillager& villager = o.AddComponent<LostVillager>();
    villager.m_animParent = engine::Ref<engine::SceneObject>(art);
    villager.m_idleClipName = "idle";
    villager.m_foundClipNames = {"rescue1", "rescue2"};
    villager.m_alreadyRescuedReplacementAnimTemplate = engine::Ref<OvAnim>(standIn.AddComponent<test::ClipAnim>());
    return Place<LostVillager>(o, {&IdParameter(id)});
  }

  std::vector<std::string>& Seen() { return m_villagerEvents->seen; }
};

TEST_F(LostVillagerTest, AUniqueVillagerSpeaksWithTheWorldPausedThenPlaysItsRescueAndLeaves) {
  MakeLevelStatistics();
  MakeQuib();
  Step();
  LostVillager& villager = MakeVillager("forest11_a");
  engine::Ref<LostVillager> alive(villager);
  EXPECT_EQ(test::g_clipsPlayed, std::vector<std::string>{"forest11_aArt(Clone) idle"});
  LogCapture log;

  villager.OnTriggerEnter(HeroCollider());

  // The found event comes before the pause, and the pause leaves the hero out: its second figure
  // is pauseQuib, here 0.
  EXPECT_EQ(Seen(), (std::vector<std::string>{"Found forest11_a", "Pause 1 0"}));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Villager rescued: forest11_a"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Dialogue started: (no id)"));
  EXPECT_EQ(test::g_clipsPlayed.back(), "forest11_aArt(Clone) talk");
  EXPECT_FALSE(villager.found) << "the rescue waits for the box";
  // The statistics count the villager from the touch on, before its rescue clip starts.
  EXPECT_TRUE(m_statistics->IsVillagerFound("forest11_a"));
  Step();   // the hero's machine hears the event; the box-less play ends with the frame and calls back
  EXPECT_EQ(Machine().ActiveStateName(), "Idle") << "forced idle";
  Step();
  ASSERT_TRUE(villager.found);
  // This refers into the list itself, so it is read before any further step: another clip played
  // could move the strings.
  const std::string& rescue = test::g_clipsPlayed.back();
  EXPECT_TRUE(rescue == "forest11_aArt(Clone) rescue1" || rescue == "forest11_aArt(Clone) rescue2") << rescue;
  EXPECT_EQ(Seen().back(), "Pause 0 0");
  // ClipAnim gives 0.5 seconds for a clip it has, so the villager is still there after 0.4 and
  // gone after 0.4 + 0.2 = 0.6.
  EXPECT_EQ(villager.totalTime, 0.5f);

  Wait(0.4f);
  EXPECT_NE(alive.Get(), nullptr);
  Wait(0.2f);
  EXPECT_EQ(alive.Get(), nullptr) << "gone once its clip has played";
}

TEST_F(LostVillagerTest, APlainVillagerIsRescuedAtOnceWithoutPauseOrDialogueAndOnlyOnce) {
  MakeLevelStatistics();
  MakeQuib();
  LostVillager& villager = MakeVillager("forest11_b");
  LogCapture log;

  villager.OnTriggerEnter(HeroCollider());
  // The repeated calls go straight to the handler, so the disabled collider cannot be what stops
  // them: the villager itself has to ignore a second touch.
  villager.OnTriggerEnter(HeroCollider());
  villager.OnTriggerEnter(HeroCollider());

  EXPECT_EQ(Seen(), std::vector<std::string>{"Found forest11_b"});
  EXPECT_TRUE(villager.found);
  EXPECT_FALSE(log.HasContaining(LogLevel::Info, "Dialogue started"));
  EXPECT_FALSE(villager.GetComponent<engine::Collider>()->IsEnabled());
}

TEST_F(LostVillagerTest, AVillagerRescuedInAnEarlierVisitShowsItsStandInAndTurnsItselfOff) {
  // The statistics start the level with the villagers of its saved record.
  const LevelRecord earlier{"Forest 1-1", {"forest11_b"}};
  m_levelRecords.SaveLevelRecord("Forest 1-1", &earlier);
  MakeLevelStatistics();
  MakeQuib();

  LostVillager& villager = MakeVillager("forest11_b");
  villager.OnTriggerEnter(HeroCollider());

  // Comparing the whole list also shows that the villager's own idle clip was never asked for.
  EXPECT_EQ(test::g_clipsPlayed, std::vector<std::string>{"StandIn(Clone) default"});
  EXPECT_FALSE(villager.IsEnabled());
  EXPECT_EQ(villager.villagerAnim.Get(), nullptr);
  EXPECT_TRUE(Seen().empty());
}

TEST_F(LostVillagerTest, AVillagerWithoutAnIdSaysSoAndRemovesItself) {
  MakeLevelStatistics();
  LogCapture log;
  engine::Ref<LostVillager> villager(MakeVillager(""));
  // The removal is checked a frame later, since the villager must still exist when MakeVillager
  // returns it.
  Step();
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "} LostVillager needs a parameter to match to FoundVillagers."));
  EXPECT_EQ(villager.Get(), nullptr);
}

TEST_F(LostVillagerTest, TheRescueClipIsARandomEntryFallingBackToTheFirstOrToNone) {
  engine::SceneObject& o = engine::SceneObject::Create("Art");
  test::ClipAnim& anim = o.AddComponent<test::ClipAnim>();
  anim.clips = {"wave", "jump"};
  struct Case {
    const char* what;
    std::vector<std::string> names;
    bool withAnim;
    std::set<std::string> results;   // every one of them comes up over the draws, and nothing else
  };
  // A drawn name the animation lacks is replaced by the first entry, if the animation has that
  // one. With wave and spin, drawing spin gives wave; with spin and jump, drawing spin falls back
  // to spin itself, so there is no clip.
  const std::vector<Case> cases = {
      {"no animation", {"wave"}, false, {""}},
      {"an empty list", {}, true, {""}},
      {"every entry there", {"wave", "jump"}, true, {"wave", "jump"}},
      {"another entry lacking: the first instead", {"wave", "spin"}, true, {"wave"}},
      {"the first lacking: none when it is drawn", {"spin", "jump"}, true, {"", "jump"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::set<std::string> seen;
    // If two entries are equally likely, 40 draws miss one of them with a chance of 2 * 0.5^40,
    // about two in a million million.
    for (int i = 0; i < 40; ++i) seen.insert(LostVillager::GetClipName(c.names, c.withAnim ? &anim : nullptr));
    EXPECT_EQ(seen, c.results);
  }
}

TEST_F(LostVillagerTest, AVillagerWhoseFirstRescueClipIsMissingLeavesAtOnce) {
  MakeLevelStatistics();
  MakeQuib();
  LostVillager& villager = MakeVillager("forest11_b");
  // The names may be changed after placing because the rescue clip is chosen at the touch. The
  // only entry is unknown to ClipAnim, so there is nothing to fall back to.
  villager.m_foundClipNames = {"gone"};
  engine::Ref<LostVillager> alive(villager);
  LogCapture log;

  villager.OnTriggerEnter(HeroCollider());
  // Two frames are far less than the half second a rescue clip lasts, so the villager is not
  // waiting for one.
  Step(2);

  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "} There was an error playing LostVillager's found animation."));
  EXPECT_EQ(alive.Get(), nullptr);
}

}  // namespace
}  // namespace game
