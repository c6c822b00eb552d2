// Pressure and toggle plates: which colliders hold them down, the ids they raise for each sequence of
// entries and exits, and colliders that leave without walking off (killed, pooled).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/pool/template_pool.h"
#include "core/controllers/base_controller.h"
#include "core/doodads/doodad_parameter_components.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/app/application.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "hero/quib_movement_controller.h"
#include "objects/logic/pressure_plate.h"
#include "objects/logic/toggle_plate.h"
#include "objects/platforms/push_block.h"
#include "objects/register_objects_types.h"
#include "presentation/anim/ov_anim.h"
#include "tests/hero/quib_fixture.h"
#include "tests/objects/logic/logic_fixture.h"
#include "tests/presentation/content_types.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using Ids = std::vector<std::string>;

// Shared set-up for the plate tests. Most tests call OnTriggerEnter and OnTriggerExit on a plate
// themselves and compare what it raised through m_ids; only the killed and pooled test lets
// physics steps find the contacts. The helpers build plates, enemies and blocks asleep, fill in
// their fields and then wake them, so that no component wakes half configured.
class PlateTest : public test::QuibTest {
protected:
  PlateTest() {
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
    test::RegisterContentTypes(m_engine.Service<engine::TypeRegistry>());
    RegisterObjectsTypes(m_engine.Service<engine::TypeRegistry>());
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Ids");
    m_ids = &o.AddComponent<test::IdRecorder>();
    m_engine.WakeTree(o);
    MakeQuib();
  }

  /// A 2 x 0.5 trigger on the floor at x = 5 with the plate on it, initialised by its placement.
  template <class Plate>
  Plate& MakePlate(const std::vector<DoodadParameters*>& parameters) {
    // The order matters here: collider, trigger flag and plate are all in place before the tree
    // wakes, and OnInit comes last, as it does for a doodad set up from a placement.
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Plate");
    o.SetLayer(12);
    // A height of 0.5 centred on y = 0.25 makes the trigger span y 0 to 0.5, and a width of 2
    // centred on x = 5 makes it span x 4 to 6.
    o.GetTransform().SetPosition({5.0f, 0.25f, 0.0f});
    engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize({2.0f, 0.5f, 1.0f});
    box.SetIsTrigger(true);
    Plate& plate = o.AddComponent<Plate>();
    m_engine.WakeTree(o);
    // The helpers below pass a temporary vector, which is gone once their call ends. The plate can
    // therefore use this pointer only during OnInit and has to copy whatever it needs later.
    plate.OnInit(&parameters);
    return plate;
  }
  // The usual pressure plate: "down" when pressed and "up" when it rises, with both ids taken from
  // one parameter on a separate placement object.
  PressurePlate& MakePressurePlate(bool stayPushed = false) {
    engine::SceneObject& p = m_engine.CreateObjectAsleep("PlatePlacement");
    auto& ids = p.AddComponent<ActiveDeactiveEventIdDoodadParameter>();
    ids.m_activeEventId = "down";
    ids.m_deactiveEventId = "up";
    m_engine.WakeTree(p);
    return MakePressurePlate(stayPushed, {&ids});
  }
  PressurePlate& MakePressurePlate(bool stayPushed, const std::vector<DoodadParameters*>& parameters) {
    PressurePlate& plate = MakePlate<PressurePlate>(parameters);
    // Set after the plate has woken and run OnInit, so the tests depend on the plate reading this
    // flag when it is pressed or released. Caching it during OnInit would break the stay-pushed
    // case.
    plate.m_stayPushed = stayPushed;
    return plate;
  }
  TogglePlate& MakeTogglePlate(bool startOnB = false) {
    engine::SceneObject& p = m_engine.CreateObjectAsleep("PlatePlacement");
    auto& ids = p.AddComponent<TogglePlateParameter>();
    // The start side and the three ids are written before OnInit reads the parameter. Each up side
    // has an id of its own, so a test can tell from the raised id which way the plate rose.
    ids.m_startOnB = startOnB;
    ids.m_aUpEventId = "a up";
    ids.m_bUpEventId = "b up";
    ids.m_downEventId = "down";
    m_engine.WakeTree(p);
    return MakePlate<TogglePlate>({&ids});
  }

  // The collider of the hero's own movement controller, so a plate has to recognise the real hero
  // and not a stub. It belongs to the hero made in the constructor and is looked up anew on each
  // call.
  engine::Collider& Hero() { return *m_quib->quibMovementController()->controller()->collider(); }

  /// An enemy's box far from the plate (the direct calls below stand for its contacts).
  engine::Collider& Enemy(bool pressesPlates, bool pressesTogglePlates = true, engine::Vec3 at = {-30, 5, 0}) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Enemy");
    o.GetTransform().SetPosition(at);
    engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    engine::Rigidbody& body = o.AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the enemy stays where it was put while the physics steps run,
    // which the test that places one on the plate needs.
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    test::EnemyStub& enemy = o.AddComponent<test::EnemyStub>();
    // The two flags are independent, so an enemy can hold down one kind of plate and not the
    // other.
    enemy.pressesPlates = pressesPlates;
    enemy.pressesTogglePlates = pressesTogglePlates;
    m_engine.WakeTree(o);
    return box;
  }

  /// A push block's own collider and a collider on a child of the block.
  struct Block {
    // This collider sits on the object that carries PushBlock and holds down a toggle plate, while
    // the one on the child holds down a pressure plate. Swapping the two in a test reverses the
    // expected result.
    engine::Collider* own;
    engine::Collider* child;
  };
  Block PushBlockColliders() {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Block");
    o.GetTransform().SetPosition({-30, 10, 0});
    engine::Collider& own = o.AddComponent<engine::BoxCollider>();
    o.AddComponent<PushBlock>();
    engine::SceneObject& foot = m_engine.CreateObjectAsleep("Foot", &o);
    engine::Collider& child = foot.AddComponent<engine::BoxCollider>();
    // Waking the block's root also wakes the foot, which was created as its child.
    m_engine.WakeTree(o);
    return {&own, &child};
  }

  // Not owned: the recorder is a component of the "Ids" object in m_engine. Take() hands over the
  // ids raised since the last call, so a test that leaves some behind would see them in its next
  // comparison.
  test::IdRecorder* m_ids = nullptr;
};

// Every collider is tried on a new plate of each kind, entering and then leaving. A collider that
// does not count must leave the plate up on entry and must not push it down by leaving either.
TEST_F(PlateTest, WhatHoldsEachPlateDown) {
  const Block block = PushBlockColliders();
  engine::Collider& plain = m_engine.CreateObject("Crate").AddComponent<engine::BoxCollider>();
  struct Case {
    const char* name;
    engine::Collider* collider;
    bool pressure;
    bool toggle;
  };
  const Case cases[] = {
      {"the hero's controller", &Hero(), true, true},
      {"an enemy pressing both", &Enemy(true, true), true, true},
      {"an enemy pressing only pressure plates", &Enemy(true, false), true, false},
      {"an enemy pressing only toggle plates", &Enemy(false, true), false, true},
      {"a collider under a push block", block.child, true, false},
      {"a push block's own collider", block.own, false, true},
      {"anything else", &plain, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PressurePlate& pressure = MakePressurePlate();
    TogglePlate& toggle = MakeTogglePlate();
    pressure.OnTriggerEnter(*c.collider);
    toggle.OnTriggerEnter(*c.collider);
    EXPECT_EQ(pressure.pressedDown(), c.pressure);
    EXPECT_EQ(toggle.currentState() == TogglePlate::State::Down, c.toggle);
    pressure.OnTriggerExit(*c.collider);
    toggle.OnTriggerExit(*c.collider);
    EXPECT_FALSE(pressure.pressedDown());
    // A toggle plate has two up states, and which one it is in here depends on whether the
    // collider pressed it at all. The check therefore only rules out Down and names no side.
    EXPECT_NE(toggle.currentState(), TogglePlate::State::Down);
    // Both plates stand at the same spot, so they are removed at once before the next case builds
    // its own pair.
    engine::DestroyNow(&pressure.Object());
    engine::DestroyNow(&toggle.Object());
    m_ids->Take();
  }
}

// Runs each sequence on its own plate and checks the ids after every single step. Only the first
// collider on an empty plate raises "down" and only the last one off raises "up": with the hero
// and an enemy on it, the hero leaving is silent and the enemy leaving raises "up".
TEST_F(PlateTest, PressurePlateSequences) {
  engine::Collider& hero = Hero();
  engine::Collider& enemy = Enemy(true);
  struct Step {
    bool enter;
    engine::Collider* collider;
    // The ids expected from this step alone; an empty list means that the step has to be silent.
    Ids raised;
  };
  struct Case {
    const char* name;
    bool stayPushed;
    std::vector<Step> steps;
  };
  // In the stay-pushed case the first entry raises "down" and the three steps after it raise
  // nothing, so neither leaving nor stepping on again counts as a new press.
  const Case cases[] = {
      {"the last one to leave raises it once", false,
       {{true, &hero, {"down"}}, {true, &enemy, {}}, {false, &hero, {}}, {false, &enemy, {"up"}}}},
      {"pressed again after a rise", false,
       {{true, &hero, {"down"}}, {false, &hero, {"up"}}, {true, &enemy, {"down"}}, {false, &enemy, {"up"}}}},
      {"stays pushed: one activate id and never a deactivate id", true,
       {{true, &hero, {"down"}}, {false, &hero, {}}, {true, &hero, {}}, {false, &hero, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PressurePlate& plate = MakePressurePlate(c.stayPushed);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      const Step& s = c.steps[i];
      if (s.enter) {
        plate.OnTriggerEnter(*s.collider);
      } else {
        plate.OnTriggerExit(*s.collider);
      }
      EXPECT_EQ(m_ids->Take(), s.raised);
    }
    engine::DestroyNow(&plate.Object());
  }
}

// Both ids are taken as a pair from one parameter. The third parameter is last but has no activate
// id, so it is passed over whole: its "ignored up" must not be combined with "second down".
TEST_F(PlateTest, TheIdsComeFromTheLastParameterWithAnActivateId) {
  engine::SceneObject& p = m_engine.CreateObjectAsleep("PlatePlacement");
  auto& first = p.AddComponent<ActiveDeactiveEventIdDoodadParameter>();
  first.m_activeEventId = "first down";
  first.m_deactiveEventId = "first up";
  auto& second = p.AddComponent<ActiveDeactiveEventIdDoodadParameter>();
  second.m_activeEventId = "second down";
  second.m_deactiveEventId = "second up";
  auto& noActivate = p.AddComponent<ActiveDeactiveEventIdDoodadParameter>();
  noActivate.m_deactiveEventId = "ignored up";
  m_engine.WakeTree(p);
  // Capturing starts before the plate is made, because the warning about its art is logged while
  // it is being set up.
  engine::test::LogCapture log;
  PressurePlate& plate = MakePressurePlate(false, {&first, &second, &noActivate});
  EXPECT_EQ(plate.activateEventId(), "second down");
  EXPECT_EQ(plate.deactivateEventId(), "second up");
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, " PressurePlate has its art set up incorrectly."));

  // Without art the plate still works and traces its moves.
  plate.OnTriggerEnter(Hero());
  plate.OnTriggerExit(Hero());
  // Nothing was taken between the two calls, so this also checks the order, down before up.
  EXPECT_EQ(m_ids->Take(), (Ids{"second down", "second up"}));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info,
                                " Sinking plate and firing event id second down if it is not null or empty."));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, " Rising."));
}

TEST_F(PlateTest, ATogglePlateAlternatesItsUpSides) {
  for (const bool startOnB : {false, true}) {
    SCOPED_TRACE(startOnB ? "starting on B" : "starting on A");
    TogglePlate& plate = MakeTogglePlate(startOnB);
    Ids raised;
    // Three presses from A give the rises B, A, B, and from B they give A, B, A. An odd number
    // leaves the plate on the side opposite to its start, which is why lastStateWasB() must equal
    // !startOnB below.
    for (int press = 0; press < 3; ++press) {
      plate.OnTriggerEnter(Hero());
      plate.OnTriggerExit(Hero());
    }
    const Ids fromA{"down", "b up", "down", "a up", "down", "b up"};
    const Ids fromB{"down", "a up", "down", "b up", "down", "a up"};
    EXPECT_EQ(m_ids->Take(), startOnB ? fromB : fromA);
    EXPECT_EQ(plate.lastStateWasB(), !startOnB);
    engine::DestroyNow(&plate.Object());
  }
}

// The shipped template: its art shows each side's clip, starting on A's idle.
TEST_F(PlateTest, TheShippedTogglePlatePlaysTheClipOfEachMove) {
  const auto asset = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/objects/toggle_plate.json");
  ASSERT_TRUE(asset);
  engine::SceneObject* copy = engine::Instantiate(asset, {5.0f, 1.5f, 0.0f}, engine::Quat{});
  ASSERT_NE(copy, nullptr);
  TogglePlate& plate = *copy->GetComponent<TogglePlate>();
  engine::SceneObject& p = m_engine.CreateObjectAsleep("PlatePlacement");
  auto& ids = p.AddComponent<TogglePlateParameter>();
  // Only the id for rising on B is set. The press further down therefore raises nothing, and the
  // final check finds "b up" alone.
  ids.m_bUpEventId = "b up";
  m_engine.WakeTree(p);
  // Starting the capture after the template has been instantiated limits the check for warnings
  // and errors to what OnInit logs.
  engine::test::LogCapture log;
  const std::vector<DoodadParameters*> parameters{&ids};
  plate.OnInit(&parameters);
  ASSERT_NE(plate.art(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(plate.art()->currentClip(), std::optional<std::string>("ToggleIdleA"));
  plate.OnTriggerEnter(Hero());
  EXPECT_EQ(plate.art()->currentClip(), std::optional<std::string>("ToggleDown"));
  plate.OnTriggerExit(Hero());
  EXPECT_EQ(plate.art()->currentClip(), std::optional<std::string>("ToggleUpB"));
  EXPECT_EQ(m_ids->Take(), Ids{"b up"});
}

// The block holds the plate throughout, so the hero coming and going raises nothing and does not
// switch sides. The single rise comes when the list of colliders empties, and it goes to B because
// the plate started on A.
TEST_F(PlateTest, ATogglePlateUnderTheHeroAndABlockRisesOnlyWhenBothHaveLeft) {
  TogglePlate& plate = MakeTogglePlate();
  const Block block = PushBlockColliders();
  plate.OnTriggerEnter(*block.own);
  EXPECT_EQ(m_ids->Take(), Ids{"down"});
  plate.OnTriggerEnter(Hero());
  plate.OnTriggerExit(Hero());
  EXPECT_EQ(m_ids->Take(), Ids{});
  plate.OnTriggerExit(*block.own);
  EXPECT_EQ(m_ids->Take(), Ids{"b up"});
}

// A second entry by the same collider, or an exit without an entry, must be logged and otherwise
// ignored. The log level is part of the check: the hero entering twice is a warning on a pressure
// plate but an error on a toggle plate.
TEST_F(PlateTest, OutOfStepContactsAreLoggedAndLeaveTheListAlone) {
  const Block block = PushBlockColliders();
  engine::Collider& enemy = Enemy(true);
  struct Case {
    const char* name;
    bool pressure;
    engine::Collider* collider;
    bool enterTwice;   // else: leave without entering
    engine::LogLevel level;
  };
  const Case cases[] = {
      {"the hero twice on a pressure plate", true, &Hero(), true, engine::LogLevel::Warning},
      {"a push block twice on a pressure plate", true, block.child, true, engine::LogLevel::Warning},
      {"an enemy twice on a pressure plate", true, &enemy, true, engine::LogLevel::Error},
      {"the hero twice on a toggle plate", false, &Hero(), true, engine::LogLevel::Error},
      {"the hero leaving a pressure plate he never entered", true, &Hero(), false, engine::LogLevel::Error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cast gives both branches the common type Doodad*, which lets one loop drive either kind
    // of plate.
    Doodad* plate = c.pressure ? static_cast<Doodad*>(&MakePressurePlate()) : &MakeTogglePlate();
    engine::test::LogCapture log;
    if (c.enterTwice) {
      plate->OnTriggerEnter(*c.collider);
      plate->OnTriggerEnter(*c.collider);
    } else {
      plate->OnTriggerExit(*c.collider);
    }
    EXPECT_TRUE(log.HasContaining(c.level, "trigger entries and exits are out of step"));
    // The lists belong to the derived classes, so the cast back must follow the same flag that
    // chose the plate above.
    const std::size_t count = c.pressure ? static_cast<PressurePlate*>(plate)->collidersOnPlate().size()
                                         : static_cast<TogglePlate*>(plate)->collidersOnPlate().size();
    // Two entries leave one element, so a single exit would still empty the list; an exit without
    // an entry leaves it at zero.
    EXPECT_EQ(count, c.enterTwice ? 1u : 0u);
    engine::DestroyNow(&plate->Object());
    m_ids->Take();
  }
}

// On the real physics: colliders that stop existing on the plate still let it rise.
TEST_F(PlateTest, AKilledEnemyAndAPooledBlockLeaveThePlate) {
  PressurePlate& plate = MakePressurePlate();
  Step(2);
  // Its centre lies on the top edge of the plate's trigger, so the boxes overlap and the steps
  // report the entry without a direct call.
  engine::Collider& enemy = Enemy(true, true, {5.0f, 0.5f, 0.0f});
  Step(2);
  ASSERT_TRUE(plate.pressedDown());
  EXPECT_EQ(m_ids->Take(), Ids{"down"});
  // No exit is called by hand. The enemy just stops existing, and the steps that follow must be
  // enough for the plate to drop it and rise.
  engine::Destroy(&enemy.Object());
  Step(2);
  EXPECT_FALSE(plate.pressedDown()) << "the enemy died on the plate";
  EXPECT_EQ(m_ids->Take(), Ids{"up"});

  const auto asset = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/objects/push_block.json");
  ASSERT_TRUE(asset);
  // The pool is asked for a copy by the component on the template's root, and the result is cast
  // back to PushBlock.
  PushBlock* templ = asset->Root()->GetComponent<PushBlock>();
  auto* block = static_cast<PushBlock*>(TemplatePool::Get(templ, {5.0f, 1.0225f, 0.0f}));
  ASSERT_NE(block, nullptr);
  block->OnInit(nullptr);
  Step(3);
  ASSERT_TRUE(plate.pressedDown()) << "the block's foot presses it";
  EXPECT_EQ(m_ids->Take(), Ids{"down"});
  // Returning the block to the pool must count as leaving the plate, just as destroying the enemy
  // did.
  TemplatePool::Return(block);
  Step(3);
  EXPECT_FALSE(plate.pressedDown()) << "the block went back to its pool";
  EXPECT_EQ(m_ids->Take(), Ids{"up"});
  // Looks at the list itself as well as the pressed state, since a leftover entry would point to a
  // collider that is gone or back in the pool.
  EXPECT_TRUE(plate.collidersOnPlate().empty());
}

}  // namespace
}  // namespace game
