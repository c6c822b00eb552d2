// The truffle pig: what it sees and reaches, how long it walks, its angry idle's rhythm, its turns,
// attacks and hit reactions.
#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/util/random.h"
#include "presentation/anim/anim.h"
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game {
namespace {

// The fixture art's clips: "idle" 1 s, "walk" 0.6 s, "getHit" 0.4 s, "land" 0.25 s.
constexpr float FRAME_TIME = 1.0f / 60.0f;

// Runs one pig action at a time. Pig builds a machine around the action and lets the pig settle,
// Go moves it into "Run", and the state found afterwards tells how the action ended: still "Run"
// if it goes on, "FINISHED" if it finished, or the name of the event it sent.
class TrufflePigActionsTest : public test::EnemyActionTest {
protected:
  /// A pig machine that waits until "go" for its one state of `actions`, with the pig's variables;
  /// `events` lead to states of their own name, as "FINISHED" does.
  std::string PigGraph(const std::string& actions, bool angry, int directionFacing,
                       const std::vector<std::string>& events) {
    // Global events apply in whichever state the machine is, except "Dead", which ignores them.
    // "FINISHED" is instead a transition of "Run" alone.
    std::string globals = R"("START": "Idle", "go": "Run", "death": "Dead")";
    std::string states = R"({"name": "Init"}, {"name": "Idle"}, {"name": "Dead", "ignoreGlobals": true},
        {"name": "Run", "actions": [)" + actions + R"(], "on": {"FINISHED": "FINISHED"}}, {"name": "FINISHED"})";
    // For "aggro" this adds the global "aggro": "aggro" and an empty state "aggro", so the state's
    // name shows which event was sent.
    for (const std::string& e : events) {
      globals += ", \"" + e + "\": \"" + e + "\"";
      states += ", {\"name\": \"" + e + "\"}";
    }
    // The counter gives each graph its own name, so cases that differ only in their variables
    // don't share one.
    const std::string name = "pig " + std::to_string(++m_graphs);
    engine::fsm::FsmRuntime::Current().Library().AddText(
        name, std::string(R"({"start": "Init", "variables": {"isAggrod": {"type": "bool", "value": )") +
                  (angry ? "true" : "false") + R"(}, "directionFacing": {"type": "int", "value": )" +
                  std::to_string(directionFacing) + R"(}}, "globals": {)" + globals + R"(}, "states": [)" + states +
                  "]}");
    return name;
  }

  /// A pig standing on the floor at x, waiting for "go". "Frawg" has no speed, "Bombee" 2.5 u/s.
  Npc& Pig(const std::string& actions, float x, bool angry = false, int directionFacing = 1,
           const char* kind = "Frawg") {
    Options o;
    o.name = kind;
    o.at = {x, 0.55f};
    o.graph = PigGraph(actions, angry, directionFacing,
                       {"aggro", "nearQuib", "quibOtherDirection", "attackWall", "turnToQuib"});
    Npc& pig = MakeEnemy<Npc>(o);
    // Lets the pig come to rest on the floor and its machine reach "Idle" before a test measures
    // or starts anything.
    Step(10);
    pig.movementController()->facingRight = true;   // as the pig graph's first state sets it
    return pig;
  }

  // Reads the machine's variable, which is where the actions' change of mood shows.
  static bool Aggrod(Npc& pig) { return MachineOf(pig).FindVariable("isAggrod")->Get<bool>(); }
  static Anim* ArtOf(Npc& pig) { return pig.animationController()->characterAnimation(); }
  static std::optional<std::string> ClipOf(Npc& pig) { return ArtOf(pig)->currentClip(); }
};

// Borrows clips of the fixture's art. The angry clip and the flavour clip differ in name and
// length, so the clip playing tells which phase the idle is in.
constexpr const char* IDLE = R"({"type": "TrufflePigIdleAction", "fields": {"idleNormalClipName": "idle",
    "idleAngryClipName": "walk", "idleAngryFlavorClipName": "land"}})";
constexpr const char* WALK = R"({"type": "TrufflePigWalkAction", "fields": {"normalWalkClipName": "walk",
    "angryWalkClipName": "walk"}})";

TEST_F(TrufflePigActionsTest, ThePigSeesTheHeroWithinFiveUnitsAndReachesHimWithinItsReach) {
  struct Case {
    const char* name;
    const char* action;
    bool angry;
    engine::Vec2 hero;   // from the pig
    bool wallBetween;
    const char* state;   // after two frames
  };
  // Sight reaches 5 units and the angry reach is 0.6 across and 1 up, bounds included. The pig
  // faces right, so a hero at x -3 is behind it. "Run" means that no event was sent.
  const Case cases[] = {
      {"calm, exactly five units above, clear", IDLE, false, {0, 5}, false, "aggro"},
      {"calm, five units ahead behind terrain", IDLE, false, {5, 0}, true, "Run"},
      {"calm walk, four units ahead, clear", WALK, false, {4, 0}, false, "aggro"},
      {"angry, at the corner of its reach", WALK, true, {0.6f, 1}, false, "nearQuib"},
      {"angry, just beyond its reach across", WALK, true, {0.61f, 1}, false, "Run"},
      {"angry, just beyond its reach upward", WALK, true, {0.6f, 1.01f}, false, "Run"},
      {"angry, hero behind", WALK, true, {-3, 0}, false, "quibOtherDirection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Npc& pig = Pig(c.action, 0, c.angry);
    // Read after the pig has settled, because it no longer stands at exactly the height it was
    // placed at.
    const engine::Vec3 p = pig.GetTransform().Position();
    // Adding the offset to p.y can round up, so that subtracting p.y again gives slightly more
    // than 1 or 5. The loop then lowers heroY one float at a time until the difference is within
    // the bound.
    float heroY = p.y + c.hero.y;
    // The bounds are inclusive: keep the float sum from rounding past them.
    while (heroY - p.y > c.hero.y) heroY = std::nextafter(heroY, 0.0f);
    test::HeroAtPoint& hero = MakeHeroAt({p.x + c.hero.x, heroY});
    // Halfway to a hero five units ahead: it fills x 2 to 3 and is tall enough to cut the line of
    // sight.
    engine::BoxCollider* wall = c.wallBetween ? &Box("wall", {p.x + 2.5f, 2, 0}, {1, 6, 1}, 10) : nullptr;
    Go(pig);
    Step();
    EXPECT_EQ(StateOf(pig), c.state);
    // A calm pig must turn angry exactly when it reports the hero, and an angry one must stay so.
    EXPECT_EQ(Aggrod(pig), c.angry || std::string(c.state) == "aggro");
    engine::Destroy(&pig.Object());
    engine::Destroy(&hero.Object());
    if (wall != nullptr) engine::Destroy(&wall->Object());
    Step();
  }
}

TEST_F(TrufflePigActionsTest, ACalmWalkLastsTwoSecondsOfFrameTimeUnlessAWallOrLedgeEndsItFirst) {
  struct Case {
    const char* name;
    float x;
    bool wall;
    float seconds;   // when it finishes, to a frame
  };
  // At 2.5 u/s two seconds cover 5 units, which the open floor has room for. The wall's near face
  // is at x 8, so 0.4 s takes the pig from 6.5 to 7.5, half a unit short of it.
  const Case cases[] = {
      {"open floor", 0, false, 2.0f},
      {"a wall a unit ahead", 6.5f, true, 0.4f},
      {"the floor's edge a unit ahead", 8.5f, false, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::BoxCollider* wall = c.wall ? &Box("wall", {8.5f, 2, 0}, {1, 4, 1}, 10) : nullptr;
    Npc& pig = Pig(WALK, c.x, false, 1, "Bombee");
    Go(pig);
    // Starts at 1 because Go already accounts for a frame in "Run".
    int frames = 1;
    // The cap of 300 frames keeps a walk that never finishes from hanging the test; the state
    // check below then fails.
    while (StateOf(pig) == "Run" && frames < 300) {
      Step();
      ++frames;
    }
    EXPECT_EQ(StateOf(pig), "FINISHED");
    // Where a wall or ledge ends the walk, the moment depends on how the boundary is sensed, so
    // 0.2 s is allowed. The timed walk gets a frame and a half. The test x > 8 picks out the ledge
    // case.
    EXPECT_NEAR(frames * FRAME_TIME, c.seconds, c.wall || c.x > 8 ? 0.2f : FRAME_TIME * 1.5f);
    EXPECT_NEAR(pig.GetTransform().Position().y, 0.5f, 0.1f);   // it stopped before the edge
    engine::Destroy(&pig.Object());
    if (wall != nullptr) engine::Destroy(&wall->Object());
    Step();
  }
}

TEST_F(TrufflePigActionsTest, AnAngryIdleOfCountTwoPlaysItsClipTwiceThenTheFlavourOnce) {
  // Find a seed whose first count is 2, then start the idle on it.
  engine::Random& random = m_engine.Service<engine::Random>();
  std::uint64_t seed = 1;
  for (; seed < 100; ++seed) {
    random.SetSeed(seed);
    // This has to be the same draw as the idle's first one; with other bounds the seed found here
    // would say nothing about the idle's count.
    if (random.Range(2, 5) == 2) break;
  }
  Npc& pig = Pig(IDLE, 0, true);
  // Seeded again because the search has used up draws, and only now, after Pig has run its frames,
  // so that the idle's count is the first number drawn.
  random.SetSeed(seed);
  Go(pig);
  // Angry idle ("walk", 0.6 s) twice, then the flavour clip ("land", 0.25 s), then angry again.
  const struct {
    // Seconds since "go". Two angry plays end at 1.2 s and the flavour clip at 1.45 s, so 0.3 and
    // 0.9 fall within the two plays, 1.3 within the flavour and 1.6 within the next angry round.
    float at;
    const char* clip;
  } expected[] = {{0.3f, "walk"}, {0.9f, "walk"}, {1.3f, "land"}, {1.6f, "walk"}};
  float t = FRAME_TIME;
  for (const auto& e : expected) {
    // The time t carries over from one entry to the next, so the entries must be in ascending
    // order.
    while (t < e.at) {
      Step();
      t += FRAME_TIME;
    }
    SCOPED_TRACE(e.at);
    EXPECT_EQ(ClipOf(pig).value_or(""), e.clip);
  }
  EXPECT_EQ(StateOf(pig), "Run");   // an angry idle with nobody behind it goes on
}

TEST_F(TrufflePigActionsTest, TurnsAttacksAndHitsEndWhenTheirClipsDoOrAtOnce) {
  struct Case {
    const char* name;
    const char* action;
    bool angry;
    // The hit reaction goes by this variable and not by the movement controller's flag: in the
    // last case the flag says right and the hero is to the right, yet the -1 here makes the pig
    // ask for a turn.
    int directionFacing;
    float heroX;       // from the pig; 0: no hero
    const char* state;
    float seconds;     // until it leaves Run
    bool facesRight;   // afterwards
  };
  // Expected times come from the clips: 0.4 s for "getHit", 0.25 s for "land", and 0 where the
  // clip is unknown or the list empty. A turn flips the facing itself, whereas "turnToQuib" only
  // asks for it, so those cases still face right.
  const Case cases[] = {
      {"calm turn: at once", R"({"type": "TrufflePigTurnAction", "fields": {"turnClipName": "getHit"}})", false, 1,
       0, "FINISHED", 0, false},
      {"angry turn: after its clip", R"({"type": "TrufflePigTurnAction", "fields": {"turnClipName": "getHit"}})",
       true, 1, 0, "FINISHED", 0.4f, false},
      {"angry turn without a clip length: at once", R"({"type": "TrufflePigTurnAction", "fields":
       {"turnClipName": "noSuchClip"}})", true, 1, 0, "FINISHED", 0, false},
      {"attack: after its clip", R"({"type": "TrufflePigAttackAction", "fields": {"attackClipNames": ["land"]}})",
       true, 1, 0, "FINISHED", 0.25f, true},
      {"attack without clips: at once", R"({"type": "TrufflePigAttackAction", "fields": {"attackClipNames": []}})",
       true, 1, 0, "FINISHED", 0, true},
      {"hit, angry, facing the hero: at once", R"({"type": "TrufflePigGetHitAction", "fields":
       {"getHitClipName": "getHit"}})", true, 1, 3, "FINISHED", 0, true},
      {"hit, calm, facing the hero: after its clip", R"({"type": "TrufflePigGetHitAction", "fields":
       {"getHitClipName": "getHit"}})", false, 1, 3, "FINISHED", 0.4f, true},
      {"hit, calm, hero behind: after its clip, turn", R"({"type": "TrufflePigGetHitAction", "fields":
       {"getHitClipName": "getHit"}})", false, 1, -3, "turnToQuib", 0.4f, true},
      {"hit, angry, facing left, hero right: turn at once", R"({"type": "TrufflePigGetHitAction", "fields":
       {"getHitClipName": "getHit"}})", true, -1, 3, "turnToQuib", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opened before the pig is made, so warnings from setting it up are counted too.
    engine::test::LogCapture log;
    Npc& pig = Pig(c.action, 0, c.angry, c.directionFacing);
    test::HeroAtPoint* hero = c.heroX != 0 ? &MakeHeroAt({c.heroX, 0.5f}) : nullptr;
    // Disarmed beforehand, so that an active combat object after a hit shows that the reaction
    // switched it on.
    pig.combatController()->Object().SetActive(false);
    Go(pig);
    int frames = 1;
    while (StateOf(pig) == "Run" && frames < 120) {
      Step();
      ++frames;
    }
    EXPECT_EQ(StateOf(pig), c.state);
    // The frame spent by Go is taken off. The tolerance of 2.5 frames is about 0.04 s, far less
    // than the shortest clip's 0.25 s, so "at once" can't pass for "after its clip".
    EXPECT_NEAR((frames - 1) * FRAME_TIME, c.seconds, 2.5f * FRAME_TIME);
    EXPECT_EQ(pig.movementController()->facingRight, c.facesRight);
    // Recognised by the action's JSON text, so a new hit case gets these checks without a flag of
    // its own.
    const bool hit = std::string(c.action).find("GetHit") != std::string::npos;
    if (hit) {
      EXPECT_TRUE(Aggrod(pig));                                  // a struck pig is angry
      EXPECT_TRUE(pig.combatController()->Object().ActiveSelf());  // and armed
    }
    // Goes by the wording of the case's name: renaming that case changes which warning count is
    // expected. "Without a clip length" does not match.
    const bool noClips = std::string(c.name).find("without clips") != std::string::npos;
    // The empty clip list must be reported once, with its path in the graph, and the other cases
    // must not log it.
    EXPECT_EQ(CountContaining(log, engine::LogLevel::Warning, "/Run/TrufflePigAttackAction.attackClipNames"),
              noClips ? 1 : 0);
    engine::Destroy(&pig.Object());
    if (hero != nullptr) engine::Destroy(&hero->Object());
    Step();
  }
}

}  // namespace
}  // namespace game
