// The shipped flip platform hanging in the air over the hero's floor; its spike collider's reports are
// stood in for through the rig's own dispatch.
#include "objects/blocks/flip_platform.h"

#include <gtest/gtest.h>

#include "core/combat/health_controller.h"
#include "engine/bone/bone_rig.h"
#include "engine/physics/collider.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "objects/blocks/flip_platform_parameter.h"
#include "tests/objects/blocks/blocks_fixture.h"

namespace game {
namespace {

/// Centre of the platform: its 3 x 1 body spans y 2.5 .. 3.5.
constexpr engine::Vec3 AT{4.0f, 3.0f, 0.0f};

// Drives the shipped flip platform through landings, level-change events and dispatched spike
// contacts, then checks which way the spikes point and whether the body still carries the hero.
// Platform builds the subject, either with a parameter or bare. A flip takes time, so a test waits
// out a whole one before it reads spikesUp and BodyOn.
class FlipPlatformTest : public test::BlocksTest {
protected:
  /// The platform, set up with its parameter (`spikesUp`) unless `bare`.
  FlipPlatform& Platform(bool spikesUp, bool bare = false) {
    FlipPlatform* p = FromTemplate<FlipPlatform>("templates/objects/flip_platform.json", AT);
    EXPECT_NE(p, nullptr);
    if (bare) {
      // A null list initialises the platform without any parameter, the state the scenery test
      // needs.
      p->OnInit(nullptr);
    } else {
      engine::SceneObject& placement = engine::SceneObject::Create("Placement");
      FlipPlatformParameter& parameter = placement.AddComponent<FlipPlatformParameter>();
      parameter.startSpikesUp = spikesUp;
      // The list is local and valid only during the OnInit call, while the parameter itself lives
      // on with its scene object.
      const std::vector<DoodadParameters*> parameters{&parameter};
      p->OnInit(&parameters);
    }
    return *p;
  }
  static bool BodyOn(const FlipPlatform& p) { return p.m_childCollider->IsEnabled(); }
  /// The rig reports the spike collider touching `other`.
  static void Spikes(FlipPlatform& p, engine::Collider& other, bool enter) {
    // No physical overlap is needed, so the hero can stand at x -6 while the platform hangs at x
    // 4.
    p.flipPlatformAnim()->DispatchColliderTrigger("attack", other, enter);
  }
  engine::Collider& HeroHitBox() { return *m_quib->hitBox()->GetComponent<engine::Collider>(); }
  /// Waits out a whole flip and a frame.
  void WaitForTheFlip() { Wait(0.7f); }
};

TEST_F(FlipPlatformTest, TheBruiserLandingFromAboveOnLoweredSpikesTurnsThemUpAndFallsThrough) {
  FlipPlatform& p = Platform(false);
  WaitForTheFlip();
  // Starts him above the platform's top at 3.5, so he comes down onto it from above.
  Spawn(3, AT.x, 6.0f);
  WaitForTheFlip();
  EXPECT_TRUE(p.spikesUp());
  EXPECT_FALSE(BodyOn(p)) << "raised spikes carry no Bruiser";
  Wait(1.0f);
  // The platform's underside is at 2.5, so a height under 2.0 can only be reached by passing it.
  EXPECT_LT(HeroController().position().y, 2.0f) << "he dropped through to the floor";
}

TEST_F(FlipPlatformTest, TheLighterFormsNeverTurnIt) {
  FlipPlatform& p = Platform(false);
  WaitForTheFlip();   // the first flip's moment without a body
  Spawn(2, AT.x, 4.5f);
  Wait(1.0f);
  EXPECT_FALSE(p.spikesUp());
  EXPECT_TRUE(BodyOn(p));
  // The top is the centre 3.0 plus half the body height, 0.5.
  EXPECT_NEAR(HeroController().bounds().Min().y, 3.5f, 0.1f) << "he stands on it";
}

TEST_F(FlipPlatformTest, EvolvingToTheBruiser) {
  struct Case {
    const char* name;
    bool spikesUp;
    bool standingOnIt;
    int newLevel;
    bool spikesUpAfter;
    bool bodyOnAfter;
  };
  const Case cases[] = {
      {"on lowered spikes: it turns them up", false, true, 3, true, false},
      {"beside lowered spikes: nothing turns", false, false, 3, false, true},
      {"with the spikes up: the body goes", true, false, 3, true, false},
      {"to a lighter form with the spikes up: the body comes back", true, false, 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlipPlatform& p = Platform(c.spikesUp);
    // The platform covers x 2.5 to 5.5, so x -6 keeps the hero clear of it in the "beside" case.
    Quib& quib = MakeQuib(1, 3, c.standingOnIt ? AT.x : -6.0f);
    // Puts the first form's feet on the top at 3.5, as his centre stands about 0.52 above whatever
    // carries him.
    if (c.standingOnIt) HeroController().SetPosition({AT.x, 4.0225f});
    WaitForTheFlip();
    // Pins the state before the event: the body carries the first form even with the spikes up, so
    // a body missing later is the level change's doing.
    ASSERT_EQ(p.quibOnPlatform(), c.standingOnIt);
    ASSERT_TRUE(BodyOn(p));
    EventBus::instance().Raise(QuibLevelChangeEvent(c.newLevel));
    // The event does not write the save itself, so the Bruiser cases set the saved form by hand;
    // the level 2 case leaves it alone.
    if (c.newLevel == 3) m_save->quib = QuibData{3, 3};   // the form the flip's end reads
    WaitForTheFlip();
    EXPECT_EQ(p.spikesUp(), c.spikesUpAfter);
    EXPECT_EQ(BodyOn(p), c.bodyOnAfter);
    // Hero and platform both go before the next case; a platform left over would hang in the same
    // place and the next event would be raised with it still there.
    engine::DestroyNow(quib.Object());
    engine::DestroyNow(p.Object());
  }
}

TEST_F(FlipPlatformTest, ItsSpikesHurtAHeroHitBoxOnceOnEntry) {
  FlipPlatform& p = Platform(true);
  MakeQuib(1, 3, -6.0f);
  PastSetUpGrace();
  const float full = Health();
  Spikes(p, HeroHitBox(), true);
  EXPECT_FLOAT_EQ(Health(), full - 1.0f);
  Spikes(p, HeroHitBox(), false);
  EXPECT_FLOAT_EQ(Health(), full - 1.0f) << "leaving hurts nothing";
  // Reports another entry, this time with the movement controller's body collider, so the kind of
  // collider is what differs from the report that hurt.
  Spikes(p, HeroController().collider() != nullptr ? *HeroController().collider() : HeroHitBox(), true);
  EXPECT_FLOAT_EQ(Health(), full - 1.0f) << "only his hit box is hurt";
}

TEST_F(FlipPlatformTest, WithoutItsParameterItIsScenery) {
  FlipPlatform& p = Platform(false, true);
  MakeQuib(3, 3, AT.x);
  PastSetUpGrace();
  const float full = Health();
  // Spike contact, a Bruiser overhead and a level event are the triggers that turn or hurt in the
  // tests above; here they are all applied and must leave health, spikes and body as they were.
  Spikes(p, HeroHitBox(), true);
  HeroController().SetPosition({AT.x, 6.5f});
  EventBus::instance().Raise(QuibLevelChangeEvent(3));
  WaitForTheFlip();
  EXPECT_FLOAT_EQ(Health(), full);
  EXPECT_FALSE(p.spikesUp());
  EXPECT_TRUE(BodyOn(p));
}

}  // namespace
}  // namespace game
