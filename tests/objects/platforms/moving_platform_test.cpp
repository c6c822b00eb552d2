/*
 * Checks how a moving platform takes the hero along. A hit records him as a rider, whatever moves
 * the platform reports each displacement through MoveCharacters, and the shared
 * MovingPlatformCarry sums the reports per platform and moves him once in a physics step by their
 * mean. Each test builds a PlatformRoom, runs one step or frame so that the platform has its
 * riders list, records the hero, and then compares his position with the deck's. The last two
 * tests cover the self runner, which finds out a platform's moves by watching its position.
 */
#include "objects/platforms/moving_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/fixed_update_runner.h"
#include "core/base/fixed_update_service.h"
#include "core/base/fixed_update_service_registration.h"
#include "core/contracts/i_npc.h"
#include "core/contracts/i_quib.h"
#include "engine/core/time/time.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "hero/quib_movement_controller.h"
#include "framework/services/service_locator.h"
#include "objects/platforms/moving_platform_carry.h"
#include "objects/platforms/moving_platform_mover.h"
#include "objects/platforms/moving_platform_self_runner.h"
#include "tests/core/controllers/controller_room.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using test::ControllerRoom;

using HeroStub = test::QuibStub;

// An NPC that is not the hero, used to show that being a character is not enough to ride.
struct EnemyStub final : engine::Component, INpc {};

/// What moves a platform in its own physics-step hook (after the controllers'): by `velocity`, reporting
/// the move, and then each of `reports` as given.
struct PlatformDriver final : engine::Component {
  // Units per second: 2 becomes a move of 0.04 in a step of 0.02 s.
  engine::Vec2 velocity{};
  // Sent again in every step until replaced, and without moving the platform, so a test can report
  // a displacement that the deck itself never makes.
  std::vector<engine::Vec2> reports;
  void FixedUpdate() override {
    // Looked up in each step because PlatformRoom::Platform adds the driver before the platform
    // component exists.
    MovingPlatform* platform = Object().GetComponent<MovingPlatform>();
    // A resting driver must stay silent rather than report zero, since a zero report still counts
    // as a platform in the mean and would halve another platform's carry.
    if (velocity.x != 0.0f || velocity.y != 0.0f) {
      const engine::Vec2 d = velocity * engine::Time::fixedDeltaTime();
      GetTransform().SetPosition(GetTransform().Position() + engine::Vec3(d, 0.0f));
      platform->MoveCharacters(d);
    }
    for (engine::Vec2 r : reports) platform->MoveCharacters(r);
  }
};

/// Moves its object each rendered frame, as an animation does between the frame update and the late one.
struct FrameSlider final : engine::Component {
  // Units per second. The slider reports nothing itself; the MovingPlatformMover on the same
  // object has to notice the move.
  float speed = 0.0f;
  void Update() override {
    GetTransform().SetPosition(GetTransform().Position() +
                               engine::Vec3{speed * float(engine::Time::deltaTime()), 0.0f, 0.0f});
  }
};

/// The controller room with the physics-step phases behind a service locator, and the hero (a box
/// controller with a stub hero) made first, so that his controller's hook runs before every platform's.
struct PlatformRoom : ControllerRoom {
  static constexpr int PLATFORM_LAYER = 16;
  // A default deck is 0.5 thick, so its centre lies at y = 20. The hero's half height is 0.5,
  // which puts his centre at DECK_TOP + 0.5 + SKIN when he stands on it.
  static constexpr float DECK_TOP = 20.25f;

  // Stays null when the room is built without a locator.
  FixedUpdateService* service = nullptr;
  RigidbodySkinnedBoxController* hero = nullptr;

  explicit PlatformRoom(bool withLocator = true, engine::Vec2 heroAt = {0.0f, DECK_TOP + 0.5f + SKIN}) {
    engine::Engine& e = scene.engine;
    // Without the locator there are no early and late phases either, which leaves platforms with
    // nothing to bind to.
    if (withLocator) {
      e.SetExecutionOrder(typeid(EarlyFixedUpdateRunner), EarlyFixedUpdateRunner::EXECUTION_ORDER);
      e.SetExecutionOrder(typeid(LateFixedUpdateRunner), LateFixedUpdateRunner::EXECUTION_ORDER);
      ServiceLocator& locator = e.CreateObject("Locator").AddComponent<ServiceLocator>();
      engine::SceneObject& o = e.CreateObject("FixedUpdate");
      o.AddComponent<EarlyFixedUpdateRunner>();
      o.AddComponent<LateFixedUpdateRunner>();
      service = &o.AddComponent<FixedUpdateService>();
      locator.RegisterService<FixedUpdateService>(o.AddComponent<FixedUpdateServiceRegistration>());
    }
    hero = &Controller(heroAt, false, 20, "Quib");
    hero->Object().AddComponent<HeroStub>().controller = hero;
    // The downward velocity makes him press on the deck in each step, by 0.01 at 50 steps a
    // second. That blocked move is what reports the contact to the platform.
    hero->SetVelocity({0, -0.5f});   // the hero's gravity keeps pressing him down
  }

  /// A 3 x 0.5 deck (top at DECK_TOP unless given) on the platform layer, with its platform and driver.
  MovingPlatform& Platform(const std::string& name, float x, float top = DECK_TOP, engine::Vec3 size = {3, 0.5f, 1}) {
    // The box is placed by its centre, so half the height comes off the wanted top: a top of 2
    // with a height of 2 gives a centre at 1 and a block resting on y = 0.
    engine::BoxCollider& deck = scene.Box(name, {x, top - size.y * 0.5f, 0}, size, PLATFORM_LAYER);
    deck.Object().AddComponent<PlatformDriver>();
    return deck.Object().AddComponent<MovingPlatform>();
  }
  static PlatformDriver& Driver(MovingPlatform& p) { return *p.Object().GetComponent<PlatformDriver>(); }
  MovingPlatformCarry& Carry() { return scene.engine.Service<MovingPlatformCarry>(); }
  bool Rides(const MovingPlatform& p) const {
    // Compares object identity, so a rider entry whose object is gone reads as null and matches
    // nobody.
    for (const auto& r : p.charactersOnPlatform())
      if (r.Get() == &hero->Object()) return true;
    return false;
  }
};

// Reports are first added up per platform and the totals then averaged over the platforms that
// reported, so standing across two decks does not move him twice.
TEST(MovingPlatformCarry, TheHeroIsCarriedOncePerStepByTheMeanOfThePlatformsTotals) {
  struct Case {
    const char* name;
    std::vector<engine::Vec2> left, right;   // what each platform reports in one step
    float expectedDx;
    // Whether the carry notes the step as one in which it moved riders; a step without reports
    // must leave the noted number alone.
    bool stepRecorded;
  };
  // Two platforms give (0.1 + 0.3) / 2 = 0.2. One platform reporting 0.2 and 0 gives 0.2, where a
  // mean over reports would give 0.1. Totals of 0 and 0.3 give 0.15, since the resting platform
  // still counts.
  const Case cases[] = {
      {"two platforms", {{0.1f, 0}}, {{0.3f, 0}}, 0.2f, true},
      {"one platform twice: its reports add up", {{0.2f, 0}, {0, 0}}, {}, 0.2f, true},
      {"a zero report counts as a platform", {{0, 0}}, {{0.3f, 0}}, 0.15f, true},
      {"no report", {}, {}, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlatformRoom room;   // the hero stands across both decks, which meet at x = 0
    MovingPlatform& left = room.Platform("left", -1.5f);
    MovingPlatform& right = room.Platform("right", 1.5f);
    room.scene.Steps(1);
    // Both hits are handed in directly, so the result does not depend on which deck his own
    // downward move happens to touch at the seam.
    left.HandleHit(room.hero->Object());
    right.HandleHit(room.hero->Object());
    room.scene.Steps(1);
    ASSERT_TRUE(room.Rides(left) && room.Rides(right));

    PlatformRoom::Driver(left).reports = c.left;
    PlatformRoom::Driver(right).reports = c.right;
    const float x = room.hero->position().x;
    // Read before the step under test, because the earlier steps may already have left a number
    // there.
    const int before = room.Carry().lastMovedFixedFrameCount();
    room.scene.Steps(1);
    EXPECT_NEAR(room.hero->position().x - x, c.expectedDx, 1e-5f);
    EXPECT_EQ(room.Carry().lastMovedFixedFrameCount() != before, c.stepRecorded);
  }
}

TEST(MovingPlatformCarry, ARiderKeepsHisOffsetAndSkinWhateverWayThePlatformMoves) {
  PlatformRoom room(true, {0.3f, PlatformRoom::DECK_TOP + 0.5f + ControllerRoom::SKIN});
  MovingPlatform& platform = room.Platform("platform", 0.0f);
  room.scene.Steps(2);   // the hero's own blocked move tells the platform he stands on it
  ASSERT_TRUE(room.Rides(platform));

  const engine::Transform& deck = platform.GetTransform();
  const float offset = room.hero->position().x - deck.Position().x;
  // The platform goes 1 unit left, back, up and back down, 25 steps of 0.04 each. Going down is
  // the telling case: his own fall covers just 0.01 a step, so without the carry the deck would
  // leave him behind.
  for (const engine::Vec2 v : {engine::Vec2{-2, 0}, engine::Vec2{2, 0}, engine::Vec2{0, 2}, engine::Vec2{0, -2}}) {
    PlatformRoom::Driver(platform).velocity = v;
    for (int i = 0; i < 25; ++i) {
      room.scene.Steps(1);
      SCOPED_TRACE(testing::Message() << "velocity (" << v.x << ", " << v.y << ") step " << i);
      ASSERT_NEAR(room.hero->position().x - deck.Position().x, offset, 1e-4f);
      // The deck's centre plus 0.25 is its top, so this holds the gap under his feet at exactly
      // one skin.
      ASSERT_NEAR(ControllerRoom::Bottom(*room.hero) - (deck.Position().y + 0.25f), ControllerRoom::SKIN, 1e-4f);
    }
  }
}

TEST(MovingPlatformCarry, ARiderOnAPlatformMovedEachFrameKeepsHisOffset) {
  // At 60 frames a second and 50 steps, a step follows one or two reports: they must add up.
  PlatformRoom room;
  MovingPlatform& platform = room.Platform("animated", 0.0f);
  platform.Object().AddComponent<MovingPlatformMover>();
  FrameSlider& slider = platform.Object().AddComponent<FrameSlider>();
  // One frame has to pass before the hit, because a platform that has not yet run ignores riders.
  room.scene.engine.Frame(1.0 / 60.0);
  platform.HandleHit(room.hero->Object());

  const float offset = room.hero->position().x - platform.GetTransform().Position().x;
  slider.speed = 1.5f;
  const float oneFrame = 1.5f / 60.0f;
  // 600 frames last 10 s, or 500 steps, so about 100 steps follow two frames. If a later report
  // replaced the earlier one, each of those would lose 0.025, and he would trail by some 2.5 units
  // at the end.
  for (int i = 0; i < 600; ++i) {
    room.scene.engine.Frame(1.0 / 60.0);
    ASSERT_TRUE(room.Rides(platform)) << "frame " << i;
    // Reports wait at most for the next step: the lag is never more than two frames' move.
    ASSERT_NEAR(room.hero->position().x - platform.GetTransform().Position().x, offset, 2 * oneFrame + 1e-4f)
        << "frame " << i;
  }
  // Once the slider rests, six frames (0.1 s, about five steps) let the waiting reports be
  // applied, and the lag allowed above must disappear.
  slider.speed = 0.0f;
  for (int i = 0; i < 6; ++i) room.scene.engine.Frame(1.0 / 60.0);
  EXPECT_NEAR(room.hero->position().x - platform.GetTransform().Position().x, offset, 1e-3f);
}

TEST(MovingPlatformCarry, ASideContactIsKeptButCarriedOnlyWhenSidesCount) {
  // A 2 x 2 block on the floor; the hero stands on the floor 0.01 left of its left face.
  for (const bool ignoreSides : {false, true}) {
    SCOPED_TRACE(ignoreSides ? "m_ignoreSides" : "sides count");
    // The block spans x = 2 to 4. His centre at 1.49 puts his right face at 1.99, beside the block
    // and not on top of it.
    PlatformRoom room(true, {2.0f - 0.5f - 0.01f, 0.5f + ControllerRoom::SKIN});
    MovingPlatform& block = room.Platform("block", 3.0f, 2.0f, {2, 2, 1});
    block.m_ignoreSides = ignoreSides;
    room.scene.Steps(1);
    block.HandleHit(room.hero->Object());
    EXPECT_EQ(room.Rides(block), !ignoreSides) << "a side contact is recorded unless sides are ignored";

    // The block stays where it is and merely claims to move, so a change in his position could
    // come from the carry alone.
    PlatformRoom::Driver(block).reports = {{0.1f, 0}};
    const float x = room.hero->position().x;
    room.scene.Steps(5);
    EXPECT_EQ(room.Rides(block), !ignoreSides) << "the side probe keeps him";
    EXPECT_NEAR(room.hero->position().x, x, 1e-5f) << "not wall-sliding: not carried";
  }
}

TEST(MovingPlatformCarry, AHeroWallSlidingOnAPlatformsSideIsCarriedWithIt) {
  // A 2 x 2 block on the floor moving right at 2 units a second; the hero stands 0.01 left of its left
  // face, sliding down it as far as his machine says.
  PlatformRoom room(true, {2.0f - 0.5f - 0.01f, 0.5f + ControllerRoom::SKIN});
  // A one-state graph whose variable is true from the start stands in for the hero's real machine;
  // the movement controller takes its wall-sliding answer from it.
  engine::fsm::FsmRuntime::Current().Library().AddText(
      "wall_slide", R"({"start": "Slide", "variables": {"quibIsWallSliding": {"type": "bool", "value": true}},
                        "states": [{"name": "Slide"}]})");
  engine::Engine& e = room.scene.engine;
  // Created asleep so that the graph is set and both components are in place before either starts;
  // the assertion after waking confirms that the two are connected.
  engine::SceneObject& movementObject = e.CreateObjectAsleep("Movement", &room.hero->Object());
  movementObject.AddComponent<engine::Fsm>().SetGraph("wall_slide");
  QuibMovementController& movement = movementObject.AddComponent<QuibMovementController>();
  e.WakeTree(movementObject);
  ASSERT_TRUE(movement.quibIsWallSliding());
  // The carry can learn that he is sliding only through the hero, so the stub must hand out this
  // controller.
  room.hero->Object().GetComponent<HeroStub>()->movement = &movement;

  MovingPlatform& block = room.Platform("block", 3.0f, 2.0f, {2, 2, 1});
  room.scene.Steps(1);
  block.HandleHit(room.hero->Object());
  ASSERT_TRUE(room.Rides(block));
  // The block moves away from him, so it cannot simply push him along. Ten steps of 0.04 take him
  // from 1.49 to 1.89, while without the carry he would stay at 1.49.
  PlatformRoom::Driver(block).velocity = {2.0f, 0.0f};
  const float gap = block.GetTransform().Position().x - room.hero->position().x;
  room.scene.Steps(10);
  EXPECT_TRUE(room.Rides(block));
  EXPECT_NEAR(block.GetTransform().Position().x - room.hero->position().x, gap, 1e-4f) << "carried step by step";
  EXPECT_GT(room.hero->position().x, 1.8f) << "he moved with the block";
}

TEST(MovingPlatformCarry, OnlyTheHeroRides) {
  PlatformRoom room;
  // Out of reach, so that the hits passed in by hand are the sole contacts this platform gets.
  MovingPlatform& platform = room.Platform("platform", 10.0f);   // out of the hero's own reach
  int changes = 0;
  struct Counter final : Trackable {
    int* n;
    void Changed() { ++*n; }
  } counter;
  counter.n = &changes;
  platform.CharactersOnPlatformChanged.Add(counter, &Counter::Changed);

  engine::SceneObject& enemy = room.scene.Object("enemy", {5, 21, 0}, 20);
  enemy.AddComponent<EnemyStub>();
  engine::SceneObject& crate = room.scene.Object("crate", {5, 21, 0}, 20);

  // This early hit is lost for good and not stored for later: the list is still empty after the
  // step, until the hero's next hit.
  platform.HandleHit(room.hero->Object());
  EXPECT_FALSE(room.Rides(platform)) << "before its first frame a platform has no riders list";
  room.scene.Steps(1);
  platform.HandleHit(enemy);
  platform.HandleHit(crate);
  EXPECT_TRUE(platform.charactersOnPlatform().empty());
  platform.HandleHit(room.hero->Object());
  // A repeated hit must neither add him twice nor raise the change event again, hence one rider
  // and one change after two hits.
  platform.HandleHit(room.hero->Object());   // the simulator reports once per bottom ray
  EXPECT_EQ(platform.charactersOnPlatform().size(), 1u);
  EXPECT_EQ(changes, 1);
}

TEST(MovingPlatformCarry, DisablingAnUnboundPlatformLeavesTheOtherCarrying) {
  PlatformRoom room;
  MovingPlatform& ridden = room.Platform("ridden", 0.0f);
  MovingPlatform& idle = room.Platform("idle", 10.0f);
  room.scene.Steps(1);
  ridden.HandleHit(room.hero->Object());
  room.scene.Steps(1);
  ASSERT_TRUE(ridden.boundToFixedUpdate());
  // The case needs this premise: a platform binds to the phases only while it has a rider, so the
  // idle one has nothing of its own to undo.
  ASSERT_FALSE(idle.boundToFixedUpdate());

  // Disabling it must not take away the binding or the carry that the ridden platform depends on.
  idle.SetEnabled(false);
  PlatformRoom::Driver(ridden).velocity = {2, 0};
  const float offset = room.hero->position().x - ridden.GetTransform().Position().x;
  room.scene.Steps(10);
  EXPECT_TRUE(ridden.boundToFixedUpdate());
  EXPECT_NEAR(room.hero->position().x - ridden.GetTransform().Position().x, offset, 1e-4f);
}

TEST(MovingPlatformCarry, AReportLeftWhenTheRiderGoesIsNotAppliedOnTheNextPlatform) {
  PlatformRoom room;
  MovingPlatform& first = room.Platform("first", 0.0f);
  MovingPlatform& second = room.Platform("second", 20.0f);
  room.scene.Steps(1);
  first.HandleHit(room.hero->Object());
  room.scene.Steps(1);
  // Sent outside a step, after that step's carry has run, so it remains pending when the hero
  // changes platforms.
  first.MoveCharacters({1.0f, 0});   // an after-step report: it waits for the next carry
  ASSERT_TRUE(room.Carry().hasPending());

  // He leaves the first platform before that carry and lands on the second.
  room.hero->SetPosition({20.0f, PlatformRoom::DECK_TOP + 0.5f + ControllerRoom::SKIN});
  // He now rides the second platform while the first one's report of 1.0 still waits. Applied as
  // well, it would take him well past the expected 20.05, even if averaged with the 0.05.
  second.HandleHit(room.hero->Object());
  PlatformRoom::Driver(second).reports = {{0.05f, 0}};
  room.scene.Steps(1);
  EXPECT_FALSE(room.Rides(first));
  EXPECT_FALSE(first.boundToFixedUpdate());
  EXPECT_NEAR(room.hero->position().x, 20.05f, 1e-5f) << "carried only by the second platform's move";
}

TEST(MovingPlatformCarry, WithoutThePhasesAPlatformRecordsTheHeroButNeverCarriesHim) {
  PlatformRoom room(false);
  MovingPlatform& platform = room.Platform("platform", 0.0f);
  room.scene.Steps(1);
  platform.HandleHit(room.hero->Object());
  EXPECT_TRUE(room.Rides(platform));
  // Recording a rider and binding to the phases are separate: the hit still counts, but with no
  // phases nothing applies the reports, and three of 0.5 leave him in place.
  EXPECT_FALSE(platform.boundToFixedUpdate());
  PlatformRoom::Driver(platform).reports = {{0.5f, 0}};
  const float x = room.hero->position().x;
  room.scene.Steps(3);
  EXPECT_NEAR(room.hero->position().x, x, 1e-5f);
  EXPECT_TRUE(room.Rides(platform));
}

TEST(MovingPlatformCarry, AHeroWhoStepsOffIsDroppedAndThePlatformLeavesThePhases) {
  PlatformRoom room;
  MovingPlatform& platform = room.Platform("platform", 0.0f);
  room.scene.Steps(1);
  platform.HandleHit(room.hero->Object());
  room.scene.Steps(1);
  ASSERT_TRUE(platform.boundToFixedUpdate());
  // His feet are now at 24.5, more than 4 units above the deck. A single step is enough for the
  // platform to find him gone, empty its list and unbind.
  room.hero->SetPosition({0.0f, 25.0f});   // jumped well clear
  room.scene.Steps(1);
  EXPECT_TRUE(platform.charactersOnPlatform().empty());
  EXPECT_FALSE(platform.boundToFixedUpdate());
}

TEST(MovingPlatformSelfRunner, ItsFirstReportIsTheFirstMoveNotThePlatformsPosition) {
  engine::test::LogCapture log;
  // Placed at x = 5 on purpose: a runner that measured its first move from the origin would report
  // 5 and throw him towards x = 10. At x = 0 that mistake would not show sideways.
  PlatformRoom room(true, {5.0f, PlatformRoom::DECK_TOP + 0.5f + ControllerRoom::SKIN});
  MovingPlatform& platform = room.Platform("platform", 5.0f);
  platform.Object().AddComponent<MovingPlatformSelfRunner>();
  room.scene.Steps(1);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Found FixedUpdateService: FixedUpdate"));
  platform.HandleHit(room.hero->Object());
  room.scene.Steps(3);
  EXPECT_NEAR(room.hero->position().x, 5.0f, 1e-5f) << "a platform at rest moves no one";

  // Moved by hand with no report, so the runner has to find the 0.1 by comparing positions. The
  // second step shows that the same move is not reported twice.
  platform.GetTransform().SetPosition(platform.GetTransform().Position() + engine::Vec3{0.1f, 0, 0});
  room.scene.Steps(2);
  EXPECT_NEAR(room.hero->position().x, 5.1f, 1e-5f);
}

TEST(MovingPlatformSelfRunner, RemovesItselfWithoutAPlatformOrALocator) {
  // The bare object lacks a platform in both rounds, so its runner always goes. The other has its
  // platform and keeps its runner exactly when there is a locator.
  for (const bool withLocator : {true, false}) {
    PlatformRoom room(withLocator);
    engine::SceneObject& bare = room.scene.Object("bare", {0, 5, 0});
    bare.AddComponent<MovingPlatformSelfRunner>();
    MovingPlatform& platform = room.Platform("platform", 10.0f);
    platform.Object().AddComponent<MovingPlatformSelfRunner>();
    room.scene.Steps(1);
    EXPECT_EQ(bare.GetComponent<MovingPlatformSelfRunner>(), nullptr);
    EXPECT_EQ(platform.Object().GetComponent<MovingPlatformSelfRunner>() != nullptr, withLocator);
  }
}

}  // namespace
}  // namespace game
