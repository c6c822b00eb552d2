/*
 * Checks items that act on the hero over time: footing on lava, orbiting shots, a warp out of the
 * level and a detector for lost villagers. Each test makes a hero with the shared fixture, starts
 * an effect directly or through Consumable::Use, and lets engine time run past the moments where
 * something should change. Durations are bracketed by a look shortly before the end and one
 * shortly after. Small components take the place of the menu, the room and the universe. The
 * hero's death is raised on the event bus, since it ends the lava and orb effects and hides what
 * the detector shows.
 */
#include <cmath>
#include <memory>
#include <numbers>

#include <gtest/gtest.h>

#include "core/base/layers/quib_layers.h"
#include "core/projectiles/orbiting_projectile.h"
#include "economy/effects/bit_force.h"
#include "economy/effects/fire_orbs.h"
#include "economy/effects/villager_detector.h"
#include "economy/items/consumable.h"
#include "core/contracts/i_universe.h"
#include "engine/core/data/template_asset.h"
#include "engine/render/animator.h"
#include "engine/render/register_render_types.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "tests/hero/quib_fixture.h"
#include "world/contracts/i_gui_presenter.h"
#include "world/contracts/i_lost_villager.h"

namespace game {
namespace {

// The layer's index as a mask bit, ready to be combined with the collision mask.
constexpr int LAVA = 1 << QuibLayers::_lava;

class BitForceTest : public test::QuibTest {
protected:
  // Read anew on each call, because the effect changes the mask on the controller.
  int Mask() { return HeroController().collisionLayerMask(); }
};

TEST_F(BitForceTest, LavaIsGroundForFifteenSecondsAndASecondUseRestartsItWithoutKeepingLavaAfterwards) {
  Quib& quib = MakeQuib();
  const int before = Mask();
  // A hero who already stood on lava would make the later comparisons meaningless, so the test
  // stops here in that case.
  ASSERT_EQ(before & LAVA, 0);
  BitForce::AttachBitForce(&quib.GetTransform());
  EXPECT_TRUE(quib.isBitForceActivated);
  EXPECT_EQ(Mask(), before | LAVA);
  Wait(5.0f);
  BitForce::AttachBitForce(&quib.GetTransform());   // saves nothing new: the mask already holds lava
  // This is 19.8 s after the first use, past that one's end, but only 14.8 s after the second. The
  // 0.4 s below brings it to 15.2 s.
  Wait(14.8f);
  EXPECT_TRUE(quib.isBitForceActivated) << "15 s from the second use";
  Wait(0.4f);
  EXPECT_FALSE(quib.isBitForceActivated);
  // Had the second use stored the mask it met, lava would still be in it here.
  EXPECT_EQ(Mask(), before);
}

TEST_F(BitForceTest, TheHerosDeathEndsItAndOnceDestroyedItHearsNoMoreDeaths) {
  Quib& quib = MakeQuib();
  const int before = Mask();
  EXPECT_EQ(Consumable::Use("BitForce"), "");   // as the inventory uses one, in a level outside the town
  EXPECT_TRUE(quib.isBitForceActivated);
  EventBus::instance().Raise(QuibDeathEvent({}));
  // Nothing is stepped after the event, so the effect has to end and restore the mask while the
  // event is being handled.
  EXPECT_FALSE(quib.isBitForceActivated);
  EXPECT_EQ(Mask(), before);

  // Other listeners may be on the bus as well, so the counts below are compared with this base and
  // not with fixed numbers.
  const std::size_t others = EventBus::instance().ListenerCount<QuibDeathEvent>();
  BitForce::AttachBitForce(&quib.GetTransform());
  EXPECT_EQ(EventBus::instance().ListenerCount<QuibDeathEvent>(), others + 1);
  engine::DestroyNow(quib.Object().GetComponent<BitForce>());
  EXPECT_EQ(EventBus::instance().ListenerCount<QuibDeathEvent>(), others);
  // Raised once more with the component gone: a subscription left behind would now be called for a
  // destroyed component.
  EventBus::instance().Raise(QuibDeathEvent({}));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Counts the fades asked for and keeps the callback without running it, so the test never loads
// the map.
struct MenuManagerStub final : engine::Component, IGuiPresenter {
  void StartRoomTransition(std::function<void()> callback) override {
    ++transitions;
    pending = std::move(callback);
  }
  void DisableGui() override {}
  int transitions = 0;
  std::function<void()> pending;
};

using EscapeWarpTest = test::QuibTest;

TEST_F(EscapeWarpTest, TheHeroDematerialisesAndThreeSecondsLaterTheMenuManagerFadesToTheMap) {
  Quib& quib = MakeQuib();
  MenuManagerStub& menus = engine::SceneObject::Create("MenuManager").AddComponent<MenuManagerStub>();
  const double usedAt = m_engine.GetClock().time();
  EXPECT_EQ(Consumable::Use("EscapeWarp"), "");
  EXPECT_TRUE(quib.bitstreamed);
  // The 400 steps are only a limit. Stepping ends with the first fade, so the clock read below is
  // the time of that fade.
  StepUntil([&] { return menus.transitions > 0; }, 400);
  EXPECT_EQ(menus.transitions, 1);
  // Time moves in whole steps, hence the tolerance of 0.1 s.
  EXPECT_NEAR(m_engine.GetClock().time() - usedAt, 3.0, 0.1) << "3 s of engine time after the use";
  EXPECT_TRUE(static_cast<bool>(menus.pending)) << "its callback loads the map";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class FireOrbsTest : public test::QuibTest {
protected:
  /// The hero's orb component with a bare orbiting shot as its template, which neither terrain nor the
  /// missing camera ends.
  FireOrbs& Orbs(Quib& quib) {
    engine::SceneObject& templates = m_engine.CreateObject("Templates");
    // With an inactive parent the template orb stays out of play, and only the copies made from it
    // fly.
    templates.SetActive(false);
    engine::SceneObject& orb = m_engine.CreateObjectAsleep("FireOrb", &templates);
    // Gravity would pull the orb off its circle.
    orb.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    OrbitingProjectile& shot = orb.AddComponent<OrbitingProjectile>();
    shot.m_destroyOnTerrain = false;
    shot.m_destroyIfTooFarOffScreen = false;
    // The holder is a child of the hero, so the orbs under it have him as their centre.
    engine::SceneObject& holder = engine::SceneObject::Create("FireOrbs", &quib.Object());
    FireOrbs& orbs = holder.AddComponent<FireOrbs>();
    orbs.m_fireOrbTemplate = engine::AssetRef<engine::TemplateAsset>(
        std::make_shared<engine::TemplateAsset>(engine::Ref<engine::SceneObject>(orb), false));
    return orbs;
  }
};

TEST_F(FireOrbsTest, FiveOrbsStartAroundTheHeroFromStraightAboveAndASecondUseAddsFiveMore) {
  Quib& quib = MakeQuib();
  FireOrbs& orbs = Orbs(quib);
  orbs.AttachFireOrbs();
  ASSERT_EQ(orbs.GetTransform().ChildCount(), 5u);
  const engine::Vec3 hero = quib.GetTransform().Position();
  // Five orbs share the circle evenly: 360 / 5 = 72 degrees apart.
  const float angles[] = {0.0f, 72.0f, 144.0f, 216.0f, 288.0f};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(angles[i]);
    auto* orb = orbs.GetTransform().Child(i).Object().GetComponent<OrbitingProjectile>();
    ASSERT_NE(orb, nullptr);
    EXPECT_EQ(orb->angle, angles[i]);
    EXPECT_EQ(orb->radius, 1.5f);
    EXPECT_FALSE(orb->clockwise);
    // Neither a hit nor a change of room may end an orb, which leaves the time limit and the
    // hero's death.
    EXPECT_FALSE(orb->destroyOnEnemyHit());
    EXPECT_FALSE(orb->destroyOnRoomChange());
    // Angles run from straight above towards negative x. At 0 the offset is (0, 1.5); at 72
    // degrees it is about (-1.43, 0.46).
    const float a = angles[i] * std::numbers::pi_v<float> / 180.0f;
    const engine::Vec3 at = orb->GetTransform().Position();
    EXPECT_NEAR(at.x, hero.x - 1.5f * std::sin(a), 1e-4f);
    EXPECT_NEAR(at.y, hero.y + 1.5f * std::cos(a), 1e-4f);
  }
  orbs.AttachFireOrbs();
  EXPECT_EQ(orbs.GetTransform().ChildCount(), 10u);
  EventBus::instance().Raise(QuibDeathEvent({}));
  // The step lets the removal take effect before the children are counted.
  Step();
  EXPECT_EQ(orbs.GetTransform().ChildCount(), 0u) << "his death removes them";
}

TEST_F(FireOrbsTest, TheOrbsGoFifteenSecondsAfterTheLastUseAndADestroyedHolderHearsNoMoreDeaths) {
  Quib& quib = MakeQuib();
  FireOrbs& orbs = Orbs(quib);
  orbs.AttachFireOrbs();
  // 14.8 s is just inside the fifteen seconds, and the 0.4 s below goes just past them.
  Wait(14.8f);
  EXPECT_EQ(orbs.GetTransform().ChildCount(), 5u);
  Wait(0.4f);
  EXPECT_EQ(orbs.GetTransform().ChildCount(), 0u);

  // The base is taken after the first orbs have run out. A new use must add exactly one listener,
  // and destroying the holder must take it away again.
  const std::size_t others = EventBus::instance().ListenerCount<QuibDeathEvent>();
  orbs.AttachFireOrbs();
  EXPECT_EQ(EventBus::instance().ListenerCount<QuibDeathEvent>(), others + 1);
  engine::DestroyNow(&orbs.Object());
  EXPECT_EQ(EventBus::instance().ListenerCount<QuibDeathEvent>(), others);
  EventBus::instance().Raise(QuibDeathEvent({}));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A minimal controller with one bool called detect and a single state, which defaultState has to
// name.
constexpr const char* POPUP = R"({"parameters": [{"name": "detect", "type": "bool"}],
  "states": [{"name": "Hidden"}], "defaultState": "Hidden"})";

struct Villager final : engine::Component, ILostVillager {
  bool isFound() const override { return found; }
  // False by default, so a new villager counts as lost until a test says otherwise.
  bool found = false;
};

struct RoomStub final : engine::Component, IPixelRoom {
  const std::vector<engine::Ref<IMovingPlatform>>& movingPlatforms() override { return platforms; }
  std::vector<engine::Ref<IMovingPlatform>> platforms;
};

struct UniverseStub final : engine::Component, IUniverse {
  IPixelRoom* activeRoom() const override { return room; }
  // Points at a component owned by its scene object. It stays null until RoomWithVillager sets it,
  // which means no active room.
  RoomStub* room = nullptr;
};

class VillagerDetectorTest : public test::QuibTest {
protected:
  VillagerDetector& Detector(Quib& quib) {
    // The popup gets an Animator, one of the render types, so these are registered first.
    engine::RegisterRenderTypes(m_engine.Service<engine::TypeRegistry>());
    engine::SceneObject& templates = m_engine.CreateObject("Templates");
    templates.SetActive(false);
    engine::SceneObject& popup = m_engine.CreateObjectAsleep("Popup", &templates);
    popup.AddComponent<engine::Animator>().SetController(engine::AnimatorController::Parse(POPUP, "popup"));
    engine::SceneObject& holder = engine::SceneObject::Create("VillagerDetector", &quib.Object());
    VillagerDetector& detector = holder.AddComponent<VillagerDetector>();
    detector.m_detectorPopupAnimTemplate = engine::AssetRef<engine::TemplateAsset>(
        std::make_shared<engine::TemplateAsset>(engine::Ref<engine::SceneObject>(popup), false));
    return detector;
  }

  // Puts the villager under the object of the active room and returns him, so that a test can mark
  // him as found before the detector starts.
  Villager& RoomWithVillager() {
    engine::SceneObject& room = engine::SceneObject::Create("Room");
    engine::SceneObject::Create("Universe").AddComponent<UniverseStub>().room = &room.AddComponent<RoomStub>();
    return engine::SceneObject::Create("LostVillager", &room).AddComponent<Villager>();
  }
};

TEST_F(VillagerDetectorTest, ItLooksOnlyOnceTheHeroStandsOnGroundAndShowsALostVillagerForTwoAndAHalfSeconds) {
  Quib& quib = MakeQuib();
  RoomWithVillager();
  VillagerDetector& detector = Detector(quib);
  Step();
  const engine::Vec3 standing = quib.GetTransform().Position();
  quib.GetTransform().SetPosition(standing + engine::Vec3{0.0f, 4.0f, 0.0f});   // held in the air
  // The steps let the controller notice that the ground is gone, which the assertion confirms
  // before the detector is started.
  Step(2);
  ASSERT_FALSE(HeroController().hitBelow());
  detector.AttachDetector();
  Wait(1.0f);
  EXPECT_FALSE(detector.detecting()) << "not while he is in the air";
  quib.GetTransform().SetPosition(standing);
  ASSERT_TRUE(StepUntil([&] { return HeroController().hitBelow(); }, 30));
  // 0.2 s falls short of the quarter second. The find is then allowed ten more steps.
  Wait(0.2f);
  EXPECT_FALSE(detector.detecting()) << "a quarter second on the ground first";
  ASSERT_TRUE(StepUntil([&] { return detector.detecting(); }, 10));
  // 2.3 s after the find is still inside the two and a half seconds, and 2.7 s is past them.
  Wait(2.3f);
  EXPECT_TRUE(detector.detecting());
  Wait(0.4f);
  EXPECT_FALSE(detector.detecting());
}

TEST_F(VillagerDetectorTest, AVillagerAlreadyFoundShowsNothing) {
  Quib& quib = MakeQuib();
  RoomWithVillager().found = true;
  VillagerDetector& detector = Detector(quib);
  Step();
  detector.AttachDetector();
  // Shows that the detector is switched on, so that finding nothing in 120 steps is due to the
  // villager and not to an idle detector.
  EXPECT_TRUE(detector.detectorActive());
  EXPECT_FALSE(StepUntil([&] { return detector.detecting(); }, 120));
}

TEST_F(VillagerDetectorTest, TheHerosDeathHidesAFindAtOnceAndTheNextRoomLooksAgain) {
  Quib& quib = MakeQuib();
  RoomWithVillager();
  VillagerDetector& detector = Detector(quib);
  Step();
  detector.AttachDetector();
  ASSERT_TRUE(StepUntil([&] { return detector.detecting(); }, 60));
  EventBus::instance().Raise(QuibDeathEvent({}));
  // Checked without a step in between: the event itself has to hide the popup.
  EXPECT_FALSE(detector.detecting());
  EXPECT_TRUE(detector.detectorActive()) << "still on for his next life";
  EXPECT_FALSE(StepUntil([&] { return detector.detecting(); }, 60)) << "his death starts no new look";
  // The room and its villager are the same as before. The event alone sets off the new look.
  EventBus::instance().Raise(RoomChangeEvent({}));
  EXPECT_TRUE(StepUntil([&] { return detector.detecting(); }, 60));
}

}  // namespace
}  // namespace game
