/*
 * Checks that a character resting just above a platform is still announced to it, and that trigger
 * zones keep a correct list of who is inside. A simulator sits on a child object of the character
 * with a slightly larger trigger box and checks for contact in the early phase, the late phase and
 * its own physics step. Stubs on the receiving side count those calls, sorted by the phase that
 * FixedUpdateService reports. Platforms without a collider in the probe mask are reached through
 * the list the universe stub offers. The tracker tests share only the room and need Init with a
 * mask before anything is listed.
 */
#include "core/controllers/character_controller_hit_simulator.h"

#include <gtest/gtest.h>

#include "core/base/fixed_update_runner.h"
#include "core/base/fixed_update_service.h"
#include "core/base/fixed_update_service_registration.h"
#include "core/contracts/i_quib.h"
#include "core/contracts/i_universe.h"
#include "core/controllers/box.h"
#include "core/controllers/trigger_collider_tracker.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "tests/core/controllers/controller_room.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using test::ControllerRoom;

using test::QuibStub;

/// A level object that records in which part of the physics step it heard "HandleHit".
struct PhaseCounter final : engine::Component, HandleCharacterControllerHit {
  // Must be set before the steps that matter; while it is null, calls go to the other counter
  // whatever the phase.
  FixedUpdateService* service = nullptr;
  int early = 0, late = 0, other = 0;
  void HandleHit(engine::SceneObject&) override {
    if (service != nullptr && service->inEarlyFixedUpdate())
      ++early;
    else if (service != nullptr && service->inLateFixedUpdate())
      ++late;
    else
      ++other;
  }
};

struct PlatformStub final : engine::Component, IMovingPlatform {
  // The platform's extent is a plain box with no collider behind it, so physics probes cannot find
  // it and a hit has to come from comparing boxes.
  Box deck;
  int hits = 0;
  void HandleHit(engine::SceneObject&) override { ++hits; }
  const IBox& box() const override { return deck; }
};

struct UniverseStub final : engine::Component, IUniverse, IPixelRoom {
  std::vector<engine::Ref<IMovingPlatform>> platforms;
  // The stub is its own room. The getter is const but hands out a mutable pointer, hence the cast.
  IPixelRoom* activeRoom() const override { return const_cast<UniverseStub*>(this); }
  const std::vector<engine::Ref<IMovingPlatform>>& movingPlatforms() override { return platforms; }
};

/// The room with the physics-step phases reachable through the service locator.
struct SimulatorRoom : ControllerRoom {
  FixedUpdateService* service = nullptr;
  SimulatorRoom() {
    engine::Engine& e = scene.engine;
    // Both runner types get their execution order before the runners are added, so that the two
    // phases keep their place in the step from the first one on.
    e.SetExecutionOrder(typeid(EarlyFixedUpdateRunner), EarlyFixedUpdateRunner::EXECUTION_ORDER);
    e.SetExecutionOrder(typeid(LateFixedUpdateRunner), LateFixedUpdateRunner::EXECUTION_ORDER);
    ServiceLocator& locator = e.CreateObject("Locator").AddComponent<ServiceLocator>();
    engine::SceneObject& o = e.CreateObject("FixedUpdate");
    o.AddComponent<EarlyFixedUpdateRunner>();
    o.AddComponent<LateFixedUpdateRunner>();
    service = &o.AddComponent<FixedUpdateService>();
    locator.RegisterService<FixedUpdateService>(o.AddComponent<FixedUpdateServiceRegistration>());
  }
  /// The simulator on a child of the character's object.
  CharacterControllerHitSimulator& Simulator(RigidbodySkinnedBoxController& c) {
    engine::SceneObject& o = scene.engine.CreateObject("simulator", &c.Object());
    // The simulator needs a box collider of its own on the same object. Without one it logs an
    // error and goes inert, as a later test shows.
    o.AddComponent<engine::BoxCollider>();
    CharacterControllerHitSimulator& s = o.AddComponent<CharacterControllerHitSimulator>();
    // The character's collider is handed over before any step runs, so it is known when the
    // simulator starts. The cast holds because the controllers used here have box colliders.
    s.SetCharacterControllerBoxCollider(static_cast<engine::BoxCollider*>(c.collider()));
    return s;
  }

  /// The hero with its simulator, resting at the skin on a 3 x 0.5 deck (top at y = 20.25) that counts
  /// "HandleHit" by phase; one step has run, so the simulator has started.
  struct HeroOnDeck {
    engine::BoxCollider& deck;
    PhaseCounter& counter;
    RigidbodySkinnedBoxController& hero;
    CharacterControllerHitSimulator& simulator;
  };
  HeroOnDeck StandHeroOnCountingDeck() {
    engine::BoxCollider& deck = scene.Box("platform", {0, 20, 0}, {3, 0.5f, 1}, 16);
    PhaseCounter& counter = deck.Object().AddComponent<PhaseCounter>();
    counter.service = service;
    RigidbodySkinnedBoxController& hero = Controller({0, 20.25f + 0.5f + ControllerRoom::SKIN});
    hero.Object().AddComponent<QuibStub>().controller = &hero;
    CharacterControllerHitSimulator& simulator = Simulator(hero);
    scene.Steps(1);
    return {deck, counter, hero, simulator};
  }

  /// A moving platform the universe lists, whose box (no collider) reaches the bottom of a character
  /// resting at y = 20.5.
  PlatformStub& ListedPlatform(engine::SceneObject& o) {
    UniverseStub& universe = scene.engine.CreateObject("Universe").AddComponent<UniverseStub>();
    PlatformStub& platform = o.AddComponent<PlatformStub>();
    // The top is at 19.78 + 0.25 = 20.03, while a character at 20.5 + SKIN has its bottom at 20 +
    // SKIN. The boxes therefore overlap only as long as the skin stays below 0.03.
    platform.deck = Box(engine::Bounds({0, 19.78f, 0}, {3, 0.5f, 1}));
    universe.platforms.push_back(engine::Ref<IMovingPlatform>(&platform));
    return platform;
  }
};

TEST(CharacterControllerHitSimulator, AHeroStandingStillOnAPlatformIsAnnouncedInAllThreeChecks) {
  SimulatorRoom room;
  auto [deck, counter, hero, simulator] = room.StandHeroOnCountingDeck();

  const engine::Vec3 size = simulator.boxCollider()->Size();
  // The simulator's box is the character's 1 x 1 size plus 0.052 in each direction, enough to
  // cross the gap that the skin leaves above the deck.
  EXPECT_NEAR(size.x, 1.052f, 1e-6f);
  EXPECT_NEAR(size.y, 1.052f, 1e-6f);
  EXPECT_TRUE(simulator.boxCollider()->IsTrigger());
  EXPECT_EQ(simulator.Object().Layer(), 20);
  EXPECT_TRUE(simulator.boxCollider()->GetBounds().Intersects(deck.GetBounds())) << "the simulator reaches the deck";
  EXPECT_FALSE(hero.collider()->GetBounds().Intersects(deck.GetBounds())) << "the controller rests at the skin";

  // Setting up has already run a step that was counted, so the counters start again from zero.
  counter.early = counter.late = counter.other = 0;
  room.scene.Steps(5);
  // Each check tells the deck once per bottom-probe ray that meets it: 3 rays.
  EXPECT_EQ(counter.early, 5 * 3);
  EXPECT_EQ(counter.late, 5 * 3);
  EXPECT_GE(counter.other, 5 * 3) << "its own physics-step check (and trigger stays)";
}

TEST(CharacterControllerHitSimulator, APlatformOutsideTheProbeMaskHearsItThroughItsBox) {
  SimulatorRoom room;
  RigidbodySkinnedBoxController& hero = room.Controller({0, 20.5f + ControllerRoom::SKIN});
  hero.Object().AddComponent<QuibStub>().controller = &hero;
  room.Simulator(hero);
  PlatformStub& platform = room.ListedPlatform(room.scene.Object("trigger platform", {0, 19.75f, 0}, 12));
  room.scene.Steps(3);
  // Three steps with at least two announcements each. Only a lower bound is checked, unlike the
  // exact ray counts above.
  EXPECT_GE(platform.hits, 6);
}

TEST(CharacterControllerHitSimulator, ThePlatformTestUsesTheBoxOfTheCharacterItFollows) {
  SimulatorRoom room;
  RigidbodySkinnedBoxController& hero = room.Controller({-5, 0.5f + ControllerRoom::SKIN});  // far away
  hero.Object().AddComponent<QuibStub>().controller = &hero;
  RigidbodySkinnedBoxController& enemy = room.Controller({0, 20.5f + ControllerRoom::SKIN}, false, 23, "enemy");
  room.Simulator(enemy);
  PlatformStub& platform = room.ListedPlatform(room.scene.Object("platform"));
  room.scene.Steps(2);
  // Had the hero's box been compared, the count would be 0, since the hero's bottom is about 20
  // below the deck.
  EXPECT_GE(platform.hits, 3) << "the enemy stands on it; the hero's box is elsewhere";
}

TEST(CharacterControllerHitSimulator, NoHeroAndNoBoxColliderStayQuiet) {
  {
    SCOPED_TRACE("no hero: the platform test is skipped");
    SimulatorRoom room;
    RigidbodySkinnedBoxController& enemy = room.Controller({0, 20.5f + ControllerRoom::SKIN}, false, 23);
    // The enemy stands exactly where it did in the previous test. Only the hero is missing, and
    // that alone turns the platform test off, even for a simulator that follows someone else.
    room.Simulator(enemy);
    PlatformStub& platform = room.ListedPlatform(room.scene.Object("platform"));
    room.scene.Steps(3);
    EXPECT_EQ(platform.hits, 0);
  }
  {
    SCOPED_TRACE("no box collider of its own");
    SimulatorRoom room;
    RigidbodySkinnedBoxController& hero = room.Controller({-5, 0.5f + ControllerRoom::SKIN});
    engine::SceneObject& o = room.scene.engine.CreateObject("simulator", &hero.Object());
    o.AddComponent<engine::SphereCollider>();
    CharacterControllerHitSimulator& s = o.AddComponent<CharacterControllerHitSimulator>();
    s.SetCharacterControllerBoxCollider(static_cast<engine::BoxCollider*>(hero.collider()));
    // The capture begins before the first step, because the error comes when the simulator runs,
    // not when it is added.
    engine::test::LogCapture log;
    room.scene.Steps(3);
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "CharacterControllerHitSimulator on 'simulator'"));
    EXPECT_FALSE(s.IsEnabled());
    // Disabling alone would not silence it, since a disabled simulator still checks in the early
    // and late phases. The missing collider has to stop those checks as well.
    EXPECT_EQ(ControllerRoom::Hits(room.floor), 0) << "inert: nothing announced";
  }
}

TEST(TriggerColliderTracker, TracksMaskedCollidersAndForgetsDestroyedOnes) {
  ControllerRoom room;
  engine::BoxCollider& zone = room.scene.Box("zone", {0, 40, 0}, {4, 4, 1}, 12, true);
  TriggerColliderTracker& tracker = zone.Object().AddComponent<TriggerColliderTracker>();
  TriggerColliderTracker& unset = room.scene.Box("unset zone", {0, 40, 0}, {4, 4, 1}, 12, true)
                                      .Object()
                                      .AddComponent<TriggerColliderTracker>();
  tracker.Init(1 << 20);
  RigidbodySkinnedBoxController& a = room.Controller({0, 40}, false, 20, "a");
  // Inside the zone too, but on layer 23, which the mask for layer 20 leaves out.
  RigidbodySkinnedBoxController& b = room.Controller({1, 40}, false, 23, "enemy");
  room.scene.Steps(1);
  ASSERT_EQ(tracker.thingsInTrigger().size(), 1u);
  EXPECT_EQ(tracker.thingsInTrigger()[0].Get(), a.collider());
  EXPECT_FALSE(unset.somethingInTrigger()) << "a mask never set keeps it empty";
  (void)b;
  engine::Destroy(a.Object());
  room.scene.Steps(2);
  EXPECT_FALSE(tracker.somethingInTrigger());
}

TEST(TriggerColliderTracker, ACharacterThatVanishesInsideLeavesTheList) {
  enum class How { DisableCollider, Deactivate, Destroy };
  struct Case {
    const char* name;
    How how;
    // Destroy takes effect later, so a destroyed character may still be listed until a step has
    // run, while a disabled collider or inactive object is dropped on the next read.
    bool goneAtOnce;  // already gone when read before the next step
  };
  const Case cases[] = {
      {"its collider disabled", How::DisableCollider, true},
      {"its object deactivated", How::Deactivate, true},
      {"its object destroyed", How::Destroy, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ControllerRoom room;
    TriggerColliderTracker& tracker =
        room.scene.Box("zone", {0, 40, 0}, {4, 4, 1}, 12, true).Object().AddComponent<TriggerColliderTracker>();
    tracker.Init(1 << 20);
    RigidbodySkinnedBoxController& a = room.Controller({0, 40}, false, 20, "a");
    // A second occupant guards against a late exit removing the wrong entry, for instance by
    // position after the vanished one was already pruned.
    room.Controller({-1, 40}, false, 20, "stays");
    room.scene.Steps(1);
    ASSERT_EQ(tracker.thingsInTrigger().size(), 2u);
    switch (k.how) {
      case How::DisableCollider: a.collider()->SetEnabled(false); break;
      case How::Deactivate: a.Object().SetActive(false); break;
      case How::Destroy: engine::Destroy(a.Object()); break;
    }
    if (k.goneAtOnce) {
      ASSERT_EQ(tracker.thingsInTrigger().size(), 1u) << "pruned when the list is read";
      EXPECT_EQ(tracker.thingsInTrigger()[0].Get()->Object().Name(), "stays");
    }
    // Leaves time for any exit that physics still delivers for the vanished character.
    room.scene.Steps(3);
    ASSERT_EQ(tracker.thingsInTrigger().size(), 1u) << "the exit removes nothing else";
    EXPECT_EQ(tracker.thingsInTrigger()[0].Get()->Object().Name(), "stays");
    EXPECT_TRUE(tracker.somethingInTrigger());
  }
}

TEST(TriggerColliderTracker, ACharacterInTwoOfItsTriggersIsListedTwiceAndLeavesTwice) {
  ControllerRoom room;
  engine::BoxCollider& left = room.scene.Box("zone", {0, 40, 0}, {2, 2, 1}, 12, true);
  engine::BoxCollider& right = left.Object().AddComponent<engine::BoxCollider>();
  right.SetIsTrigger(true);
  right.SetSize({2, 2, 1});
  // The first trigger covers x from -1 to 1 and the second 0 to 2, so a character spanning 0.1 to
  // 1.1 enters both.
  right.SetCenter({1, 0, 0});
  TriggerColliderTracker& tracker = left.Object().AddComponent<TriggerColliderTracker>();
  tracker.Init(1 << 20);
  RigidbodySkinnedBoxController& a = room.Controller({0.6f, 40}, false, 20, "a");  // inside both boxes
  room.scene.Steps(1);
  // One entry per trigger entered, so the list's size is not the number of characters. If
  // duplicates were merged, the first exit would drop a character that is still inside the other
  // trigger.
  ASSERT_EQ(tracker.thingsInTrigger().size(), 2u);
  EXPECT_EQ(tracker.thingsInTrigger()[0].Get(), tracker.thingsInTrigger()[1].Get());
  a.SetPosition({0.6f, 50});
  room.scene.Steps(2);
  EXPECT_FALSE(tracker.somethingInTrigger());
}

TEST(CharacterControllerHitSimulator, ADisabledSimulatorStillChecksInBothPhases) {
  SimulatorRoom room;
  auto [deck, counter, hero, simulator] = room.StandHeroOnCountingDeck();
  simulator.SetEnabled(false);
  counter.early = counter.late = 0;
  room.scene.Steps(4);
  // The early and late checks go on at 3 rays per step while the component is disabled, so
  // switching it off is no way to stop announcements.
  EXPECT_EQ(counter.early, 4 * 3);
  EXPECT_EQ(counter.late, 4 * 3);
}

TEST(CharacterControllerHitSimulator, FollowsTheHerosSizeAcrossFormChanges) {
  SimulatorRoom room;
  RigidbodySkinnedBoxController& hero = room.Controller({0, 40});
  hero.Object().AddComponent<QuibStub>().controller = &hero;
  CharacterControllerHitSimulator& simulator = room.Simulator(hero);
  room.scene.Steps(1);
  hero.SetWidth(0.5f);
  hero.SetHeight(2);
  // The size is changed before the event is raised, because the simulator reads it when the event
  // arrives. The new box is in place at once, without a step: 0.5 + 0.052 and 2 + 0.052.
  EventBus::instance().Raise(QuibLevelChangeEvent(2));
  EXPECT_NEAR(simulator.boxCollider()->Size().x, 0.552f, 1e-6f);
  EXPECT_NEAR(simulator.boxCollider()->Size().y, 2.052f, 1e-6f);
  engine::Destroy(simulator.Object());
  room.scene.Steps(1);
  // The step above lets the destruction finish. Raising the event now checks that the simulator's
  // subscription went with it and that nothing calls into a dead object.
  EventBus::instance().Raise(QuibLevelChangeEvent(1));  // heard by nobody now
  room.scene.Steps(2);
}

}  // namespace
}  // namespace game
