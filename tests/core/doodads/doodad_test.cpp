/*
 * Checks the shared behaviour of doodads: position-based ids, parameter lookup, loot table names,
 * one-shot hero triggers, and the prompt, idle phase and use of interactive objects. Small stubs
 * stand in for the hero, the universe, a room and an animation, and record what the code under
 * test does to them. Most tests build objects by hand and call OnInit themselves, because that
 * call hands over the parameters and makes a doodad ready for its next activation. Steps are added
 * where the hero's range has to be evaluated.
 */
#include "core/doodads/doodad.h"

#include <clocale>

#include <gtest/gtest.h>

#include "core/base/i_gameplay_manager.h"
#include "core/base/pool/template_pool.h"
#include "core/contracts/i_quib.h"
#include "core/contracts/i_room_zone.h"
#include "core/contracts/i_universe.h"
#include "core/doodads/doodad_id.h"
#include "core/doodads/doodad_parameter_components.h"
#include "core/doodads/interactive_doodad.h"
#include "core/doodads/quib_trigger_doodad.h"
#include "core/base/register_core_base_types.h"
#include "core/register_core_types.h"
#include "engine/core/register_core_types.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/random.h"
#include "engine/physics/box_collider.h"
#include "engine/render/animator.h"
#include "presentation/anim/ov_anim.h"
#include "tests/core/base/pause_state_stub.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using test::PauseStateStub;

using engine::LogLevel;
using engine::SceneObject;

// Adds nothing, so the tests that use it exercise Doodad itself.
struct PlainDoodad final : Doodad {};

/// A parameter class derived from another: never found under its base.
struct BaseParam : DoodadParameters {};
struct DerivedParam final : BaseParam {};

struct QuibStub final : engine::Component, IQuib {
  ICharacterController* characterController() const override { return nullptr; }
  engine::Transform& quibTransform() const override { return GetTransform(); }
  // Holds one target at a time. A new offer replaces the old one, while a withdrawal counts only
  // when it comes from the current target, so an object the hero has left cannot clear the one he
  // has since reached.
  void SetCanInteract(InteractiveDoodad* doodad, bool on) override {
    if (on) target = doodad;
    else if (target == doodad) target = nullptr;
  }
  InteractiveDoodad* target = nullptr;
};

// Overrides the hook behind the hero check, so fired counts accepted entries and not every
// collider that touches the trigger.
struct CountingTrigger final : QuibTriggerDoodad {
  void OnQuibTriggerEnter(engine::Collider&) override { ++fired; }
  int fired = 0;
};

struct CountingInteractive final : InteractiveDoodad {
  void OnInteract() override { ++uses; }
  int uses = 0;
};

/// Records the idle phases it is started at; no back-end.
struct PhaseAnim final : OvAnim {
  Anim* anim() override { return nullptr; }
  void SetNormalizedTime(std::string_view clip, float t) override {
    if (clip == "idle") phases.push_back(t);
  }
  std::vector<float> phases;
};

// One object with two interfaces: the universe hands it out as an IPixelRoom, and the loot table
// test expects the zone name Swamp to be found from there.
struct ZoneRoom final : IPixelRoom, IRoomZone {
  const std::vector<engine::Ref<IMovingPlatform>>& movingPlatforms() override { return none; }
  std::string zoneName() const override { return "Swamp"; }
  // A member because movingPlatforms returns a reference, which must stay valid after the call.
  std::vector<engine::Ref<IMovingPlatform>> none;
};

struct UniverseStub final : engine::Component, IUniverse {
  IPixelRoom* activeRoom() const override { return room; }
  // Null stands for a universe without an active room, a different case from having no universe at
  // all. The stub does not own the room.
  IPixelRoom* room = nullptr;
};

class DoodadTest : public engine::test::EngineTest {
protected:
  DoodadTest() {
    engine::RegisterCoreTypes(m_registry);
    engine::RegisterPhysicsTypes(m_registry);
    engine::RegisterRenderTypes(m_registry);
    RegisterCoreBaseTypes(m_registry);
    game::RegisterCoreTypes(m_registry);
    m_registry.AddComponent<PlainDoodad>("PlainDoodad");
    m_registry.AddComponent<CountingTrigger>("CountingTrigger");
    m_registry.AddComponent<CountingInteractive>("CountingInteractive");
    engine::TypeRegistry::SetCurrent(&m_registry);
  }
  ~DoodadTest() override { engine::TypeRegistry::SetCurrent(nullptr); }

  // The collider and the IQuib sit on the same object, which lets a trigger recognise the hero
  // from the collider it is handed. A collider without an IQuib beside it is a stranger.
  QuibStub& Hero(engine::Vec3 at) {
    SceneObject& o = m_engine.CreateObject("hero");
    o.GetTransform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>();
    return o.AddComponent<QuibStub>();
  }

  engine::TypeRegistry m_registry;
};

TEST(DoodadId, TwoDecimalsWithAPointAndNoNegativeZero) {
  struct Case { const char* name; float x, y; const char* id; };
  // Covers rounding in both directions and the sign of zero: 1234.567 becomes 1234.57 and -0.006
  // becomes -0.01, but -0.004 rounds to zero and must lose its minus sign. Otherwise two objects
  // at practically the same spot would differ by "-0.00" and "0.00".
  const Case cases[] = {
      {"Chest", 12.5f, -3.0f, "Chest(12.50, -3.00)"},
      {"Spikes", 0.004f, 8.0f, "Spikes(0.00, 8.00)"},
      {"Spikes", -0.004f, 1.0f, "Spikes(0.00, 1.00)"},
      {"Lava", -0.006f, 1234.567f, "Lava(-0.01, 1234.57)"},
  };
  // A decimal-comma locale must not change the ids save data keys on.
  const char* restore = std::setlocale(LC_ALL, nullptr);
  // Copied because later setlocale calls may overwrite the string the returned pointer refers to.
  const std::string saved = restore != nullptr ? restore : "C";
  for (const char* locale : {"C", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    // A failed call leaves the previous locale active, so going on would only repeat the cases
    // already run. Where neither comma locale is installed, just the "C" pass remains.
    if (std::setlocale(LC_ALL, locale) == nullptr) continue;  // not installed here
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + " " + c.id);
      EXPECT_EQ(MakeDoodadId(c.name, c.x, c.y), c.id);
    }
  }
  // The locale belongs to the whole process, so leaving it changed would affect the tests that run
  // after this one.
  std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(DoodadTest, IdFollowsTheCurrentPosition) {
  SceneObject& o = m_engine.CreateObject("Chest");
  o.GetTransform().SetPosition({12.5f, -3, 0});
  PlainDoodad& d = o.AddComponent<PlainDoodad>();
  EXPECT_EQ(d.id(), "Chest(12.50, -3.00)");
  // The id is worked out at each read rather than stored at creation, so the same component
  // answers with a new id after a move.
  o.GetTransform().SetPosition({1, 2, 0});
  EXPECT_EQ(d.id(), "Chest(1.00, 2.00)");
}

TEST_F(DoodadTest, GetParameterFindsTheFirstOfExactlyTheClass) {
  SceneObject& o = m_engine.CreateObject("placement");
  PlainDoodad& d = o.AddComponent<PlainDoodad>();
  IntervalParameter& first = o.AddComponent<IntervalParameter>();
  IntervalParameter& second = o.AddComponent<IntervalParameter>();
  DerivedParam& derived = o.AddComponent<DerivedParam>();
  SizeParameter& size = o.AddComponent<SizeParameter>();
  EXPECT_EQ(d.GetParameter<IntervalParameter>(), nullptr) << "before any OnInit";

  // The leading null checks that empty entries are skipped. The size parameter is left out
  // although it sits on the same object, which shows that the lookup goes through this list and
  // not through the object's components.
  const std::vector<DoodadParameters*> list{nullptr, &first, &second, &derived};
  d.OnInit(&list);
  EXPECT_EQ(d.GetParameter<IntervalParameter>(), &first);
  EXPECT_EQ(d.GetParameter<DerivedParam>(), &derived);
  EXPECT_EQ(d.GetParameter<BaseParam>(), nullptr) << "a derived class is not found under its base";
  EXPECT_EQ(d.GetParameter<SizeParameter>(), nullptr) << "not handed over";

  const std::vector<DoodadParameters*> again{&size};
  d.OnInit(&again);
  EXPECT_EQ(d.GetParameter<SizeParameter>(), &size);
  EXPECT_EQ(d.GetParameter<IntervalParameter>(), nullptr) << "the second list replaces the first";
  d.OnInit(nullptr);
  EXPECT_TRUE(d.doodadParameters().empty());
}

// Combining keeps the order, left side first and then right. A null side is reported but is not
// fatal.
TEST_F(DoodadTest, CombineTypesWithANullSideWarnsAndKeepsTheOther) {
  engine::test::LogCapture log;
  const DoodadParameterTypes a{typeid(IntervalParameter)};
  const DoodadParameterTypes b{typeid(SizeParameter), typeid(DelayParameter)};
  EXPECT_EQ(DoodadParameters::CombineTypes(a, b),
            (DoodadParameterTypes{typeid(IntervalParameter), typeid(SizeParameter), typeid(DelayParameter)}));
  EXPECT_EQ(DoodadParameters::CombineTypes(a, std::type_index(typeid(SizeParameter))),
            (DoodadParameterTypes{typeid(IntervalParameter), typeid(SizeParameter)}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);

  EXPECT_EQ(DoodadParameters::CombineTypes(std::nullopt, b), b);
  EXPECT_EQ(DoodadParameters::CombineTypes(a, std::optional<DoodadParameterTypes>()), a);
  // With a single type on the right, a null left side stays null; the type is not turned into a
  // list of one. The list form two lines up does return its right side.
  EXPECT_EQ(DoodadParameters::CombineTypes(std::nullopt, std::type_index(typeid(SizeParameter))), std::nullopt);
  // The empty optional is written with its type because a bare nullopt would fit the list form and
  // the single-type form equally well.
  EXPECT_EQ(DoodadParameters::CombineTypes(a, std::optional<std::type_index>()), a);
  // One warning for each of the four calls with a null side.
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, " Not combining types because something is null"));
}

// The name is kind, zone, then ChestLoot, and the zone part drops out when there is no room to
// ask. One chest gives different answers as the universe and room appear, so the id is looked up
// at each read.
TEST_F(DoodadTest, LootTableIdsNameTheKindAndTheActiveRoomsZone) {
  EXPECT_EQ(TreasureChestParameter::GetLootTableId(TreasureChestParameter::Type::Bush, "Swamp"),
            "BushSwampChestLoot");
  TreasureChestParameter& chest = m_engine.CreateObject("chest").AddComponent<TreasureChestParameter>();
  EXPECT_EQ(chest.lootTableId(), "SmallChestLoot") << "no universe";
  UniverseStub& universe = m_engine.CreateObject("universe").AddComponent<UniverseStub>();
  EXPECT_EQ(chest.lootTableId(), "SmallChestLoot") << "no active room";
  ZoneRoom room;
  universe.room = &room;
  chest.typeOfChest = TreasureChestParameter::Type::Huge;
  EXPECT_EQ(chest.lootTableId(), "HugeSwampChestLoot");
}

TEST_F(DoodadTest, OneShotHeroTriggerFiresOncePerActivationAndOnlyForTheHero) {
  SceneObject& t = m_engine.CreateObject("trigger");
  t.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
  t.AddComponent<CountingTrigger>();
  // The template stays inactive; the test works on the instance the pool hands out.
  t.SetActive(false);
  QuibStub& hero = Hero({0, 0, 0});
  engine::BoxCollider& stranger = m_engine.CreateObject("crate").AddComponent<engine::BoxCollider>();

  auto* trigger = static_cast<CountingTrigger*>(TemplatePool::Get(t.GetComponent<CountingTrigger>()));
  ASSERT_NE(trigger, nullptr);
  trigger->OnInit(nullptr);
  EXPECT_EQ(trigger->Object().Layer(), 12);
  engine::Collider& own = *trigger->GetComponent<engine::Collider>();
  // Entries are delivered by calling the handler directly, without a physics step, so exactly one
  // arrives at a time.
  trigger->OnTriggerEnter(stranger);
  EXPECT_EQ(trigger->fired, 0);
  EXPECT_TRUE(own.IsEnabled()) << "a stranger does not use up the trigger";
  trigger->OnTriggerEnter(*hero.GetComponent<engine::Collider>());
  EXPECT_EQ(trigger->fired, 1);
  // The trigger marks itself as used by switching off its own collider, and OnInit switches it on
  // again.
  EXPECT_FALSE(own.IsEnabled());

  TemplatePool::Return(trigger);
  auto* reused = static_cast<CountingTrigger*>(TemplatePool::Get(t.GetComponent<CountingTrigger>()));
  // The pool hands back the very instance that was returned. That is why own is still valid below
  // and why fired goes on from 1 to 2 instead of starting at 0.
  ASSERT_EQ(reused, trigger);
  reused->OnInit(nullptr);
  EXPECT_TRUE(own.IsEnabled()) << "a reused one-shot trigger is live again";
  reused->OnTriggerEnter(*hero.GetComponent<engine::Collider>());
  EXPECT_EQ(reused->fired, 2);
}

TEST_F(DoodadTest, InteractivePromptReadsForwardUnderAMirroredParent) {
  SceneObject& prompt = m_engine.CreateObject("prompt");
  prompt.GetTransform().SetLocalScale({2, 2, 2});
  engine::Animator& promptTemplate = prompt.AddComponent<engine::Animator>();
  prompt.SetActive(false);

  SceneObject& parent = m_engine.CreateObject("mirrored");
  parent.GetTransform().SetLocalScale({-1, 1, 1});
  SceneObject& chest = m_engine.CreateObject("chest", &parent);
  chest.GetTransform().SetLocalPosition({3, 0, 0});
  CountingInteractive& d = chest.AddComponent<CountingInteractive>();
  d.m_buttonIconTemplate = engine::Ref<engine::Animator>(&promptTemplate);
  d.OnInit(nullptr);
  ASSERT_NE(d.buttonAnimator(), nullptr);
  engine::Transform& shown = d.buttonAnimator()->GetTransform();
  EXPECT_EQ(shown.Parent(), &chest.GetTransform());
  EXPECT_EQ(shown.LocalPosition(), engine::Vec3(0, 0, 0));
  // The parent's x scale of -1 times the prompt's own -1 gives +1 in the world, so the icon is not
  // mirrored. The template's scale of 2 is not carried over.
  EXPECT_EQ(shown.LocalScale(), engine::Vec3(-1, 1, 1));
  EXPECT_GT(shown.LossyScale().x, 0) << "reads the right way round";
  d.OnInit(nullptr);
  // OnInit runs at each activation, so it must keep the existing prompt instead of adding another
  // child.
  EXPECT_EQ(chest.GetTransform().ChildCount(), 1) << "one prompt per object";
}

TEST_F(DoodadTest, IdlePhasesFollowTheEnginesSeed) {
  // The same seed gives the same phases again: the doodads draw from the engine's source, with nothing of
  // their own that would carry on from an earlier run or engine.
  for (const std::uint64_t seed : {7u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    m_engine.Service<engine::Random>().SetSeed(seed);
    // A second generator with the same seed predicts the draws. The chest takes the first and the
    // sign the second, so any extra draw during OnInit would shift the sign's value and fail the
    // test.
    engine::Random expected(seed);
    for (const char* name : {"chest", "sign"}) {
      SceneObject& o = m_engine.CreateObject(name);
      CountingInteractive& d = o.AddComponent<CountingInteractive>();
      PhaseAnim& anim = o.AddComponent<PhaseAnim>();
      d.m_interactAnim = engine::Ref<OvAnim>(&anim);
      d.OnInit(nullptr);
      // Comparing whole vectors also checks that the idle clip was started exactly once.
      EXPECT_EQ(anim.phases, std::vector<float>{expected.Range(0.0f, 1.0f)}) << name;
      engine::DestroyNow(o);
    }
  }
}

TEST_F(DoodadTest, InteractIgnoredWhilePausedAndOnceOnlyWhenNotRepeatable) {
  engine::test::LogCapture log;
  PauseStateStub& pause = m_engine.CreateObject("manager").AddComponent<PauseStateStub>();
  SceneObject& prompt = m_engine.CreateObject("prompt");
  engine::Animator& promptTemplate = prompt.AddComponent<engine::Animator>();
  prompt.SetActive(false);
  QuibStub& hero = Hero({0, 0, 0});

  SceneObject& o = m_engine.CreateObject("sign");
  o.AddComponent<engine::BoxCollider>().SetSize({2, 2, 0});
  CountingInteractive& d = o.AddComponent<CountingInteractive>();
  d.m_buttonIconTemplate = engine::Ref<engine::Animator>(&promptTemplate);
  d.OnInit(nullptr);
  // The hero stands at the centre of the sign's box, so this frame makes the sign his target and
  // lights the prompt.
  Step();
  EXPECT_EQ(hero.target, &d);
  EXPECT_TRUE(d.buttonAnimator()->GetBool("interactable"));

  pause.state = PauseEvent(true, true);
  d.Interact();
  EXPECT_EQ(d.uses, 0);
  EXPECT_TRUE(d.canInteract) << "still usable after the pause";

  pause.state = PauseEvent(false, false);
  // No interact animation is assigned, which gives the warning checked below, but the use still
  // counts. It also withdraws the offer at once, without waiting for a frame.
  d.Interact();
  EXPECT_EQ(d.uses, 1);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, " Unable to play interact animation clip interact on null"));
  EXPECT_EQ(hero.target, nullptr);
  d.Interact();
  EXPECT_EQ(d.uses, 1);
  // The hero has not moved and is still in range, so this frame would offer the sign again if the
  // use had not been remembered.
  Step();
  EXPECT_FALSE(d.buttonAnimator()->GetBool("interactable")) << "no prompt after a one-off use";
  EXPECT_EQ(hero.target, nullptr);

  // The box reaches 1 unit from the centre, so at x 5 the hero is well outside. Being made ready
  // again must not by itself make the sign his target.
  hero.GetTransform().SetPosition({5, 0, 0});
  d.OnInit(nullptr);  // the next activation
  Step();
  EXPECT_EQ(hero.target, nullptr) << "out of range";
}

}  // namespace
}  // namespace game
