// The pickups and the objects the hero uses, over the hero built in code, the real level statistics and
// the suites' in-memory save slot: what each gives once, what a rebuilt room remembers, and the loot,
// door and sign rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/item_ids.h"
#include "core/doodads/doodad_id.h"
#include "core/doodads/doodad_parameter_components.h"
#include "engine/physics/box_collider.h"
#include "engine/render/animator.h"
#include "engine/render/register_render_types.h"
#include "framework/events/id_event.h"
#include "hero/quib_stats.h"
#include "objects/pickups/cheat_doodad.h"
#include "objects/pickups/heart_piece.h"
#include "objects/pickups/sign_post.h"
#include "objects/pickups/teleporter.h"
#include "objects/pickups/transform_parameter.h"
#include "objects/pickups/treasure_chest.h"
#include "objects/register_objects_types.h"
#include "tests/world/progress/progress_fixture.h"
#include "world/contracts/i_loot_manager.h"
#include "world/rooms/pixel_room.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::test::LogCapture;

/// Records every loot roll: "SmallSwampChestLoot (2.00, 1.00)".
struct LootStub final : engine::Component, ILootManager {
  void Awake() override { ILootManager::Install(*this); }
  // Uninstalling with the object keeps a destroyed stub from staying the installed manager for a
  // later test, such as the one that needs none.
  void OnDestroy() override { ILootManager::Uninstall(*this); }
  void Init() override {}
  void GenerateLoot(const std::string& tableId, engine::Vec2 at) override {
    // The position is part of each entry, so a roll of the right table at the wrong place fails
    // too.
    rolls.push_back(tableId + " " + MakeDoodadId("", at.x, at.y));
  }
  std::vector<std::string> rolls;
};

/// Every id and chest event raised.
struct PickupEvents final : engine::Component {
  void Awake() override {
    EventBus::instance().AddListener<IdEvent>(*this, &PickupEvents::OnId);
    EventBus::instance().AddListener<ChestOpenedEvent>(*this, &PickupEvents::OnChest);
  }
  void OnDestroy() override {
    // Each removal names the same event, object and method as its registration in Awake, so a
    // listener added there needs its counterpart here.
    EventBus::instance().RemoveListener<IdEvent>(*this, &PickupEvents::OnId);
    EventBus::instance().RemoveListener<ChestOpenedEvent>(*this, &PickupEvents::OnChest);
  }
  void OnId(const IdEvent& e) { ids.push_back(e.eventId()); }
  void OnChest(const ChestOpenedEvent& e) { chests.push_back(e.chestId()); }
  std::vector<std::string> ids;
  std::vector<std::string> chests;
};

class PickupObjectsTest : public test::ProgressTest {
protected:
  PickupObjectsTest() {
    RegisterObjectsTypes(m_engine.Service<engine::TypeRegistry>());
    engine::RegisterRenderTypes(m_engine.Service<engine::TypeRegistry>());   // the sign's content is copied
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Events");
    m_events = &o.AddComponent<PickupEvents>();
    m_engine.WakeTree(o);
  }

  /// A room under a zone object named `zone`, made the active room.
  void EnterRoomOfZone(const char* zone) {
    // The universe is made only if there is none yet; further calls add a zone and switch the
    // active room of the same stub.
    if (m_universe == nullptr) m_universe = &engine::SceneObject::Create("Universe").AddComponent<test::UniverseStub>();
    engine::SceneObject& zoneObject = engine::SceneObject::Create(zone);
    // The room hangs two levels below the zone object, through a section. The chest tests find the
    // zone's name in the loot table, so this nesting has to stay as the chest's lookup expects it.
    engine::SceneObject& section = engine::SceneObject::Create("Section", &zoneObject);
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Room", &section);
    PixelRoom& room = o.AddComponent<PixelRoom>();
    m_engine.WakeTree(o);
    m_universe->room = engine::Ref<PixelRoom>(room);
  }

  /// Wakes `o` and initialises its level object with `parameters`, as a placement does.
  template <class T>
  T& Place(engine::SceneObject& o, std::vector<DoodadParameters*> parameters = {}) {
    // Waking comes before OnInit, and T must already be on the object, since the result of
    // GetComponent is dereferenced unchecked. The list passed on is local to this call, while the
    // parameters it points to belong to their own scene objects. Without parameters the list is
    // empty, not null.
    m_engine.WakeTree(o);
    T& doodad = *o.GetComponent<T>();
    doodad.OnInit(&parameters);
    return doodad;
  }

  // Returns the object it was given, so it can wrap the creation call. Callers pass an object that
  // is still asleep, and Place wakes it once everything has been added.
  static engine::SceneObject& Trigger(engine::SceneObject& o, engine::Vec2 at, engine::Vec2 size = {2, 2}) {
    o.GetTransform().SetPosition({at.x, at.y, 0});
    engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({size.x, size.y, 1});
    return o;
  }

  HeartPiece& MakeHeartPiece(engine::Vec2 at, std::string broadcast = "HeartCollected") {
    engine::SceneObject& o = Trigger(m_engine.CreateObjectAsleep("HeartPiece"), at);
    HeartPiece& heart = o.AddComponent<HeartPiece>();
    // The animator and both parameter names are set before Place wakes the piece. The tests read
    // "collected" back from this animator, so the name here and in their checks must match.
    heart.animator = engine::Ref<engine::Animator>(o.AddComponent<engine::Animator>());
    heart.spawnParameter = "spawn";
    heart.collectedParameter = "collected";
    heart.broadcastEvent = std::move(broadcast);
    return Place<HeartPiece>(o);
  }

  // Name and position form the chest's id, for example "Chest(3.00, 1.50)". Building another at
  // the same spot therefore stands for the same chest in a rebuilt room.
  TreasureChest& MakeChest(engine::Vec2 at, std::vector<DoodadParameters*> parameters = {}) {
    engine::SceneObject& o = Trigger(m_engine.CreateObjectAsleep("Chest"), at);
    o.AddComponent<TreasureChest>();
    return Place<TreasureChest>(o, std::move(parameters));
  }

  // The parameter sits on an object of its own, as it would on a placement, so it outlives the
  // chest that receives the pointer.
  TreasureChestParameter& ChestKind(TreasureChestParameter::Type type) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("ChestPlacement");
    TreasureChestParameter& parameter = o.AddComponent<TreasureChestParameter>();
    parameter.typeOfChest = type;
    m_engine.WakeTree(o);
    return parameter;
  }

  // Goes through the base class, so chests, doors, signs and the cheat object are all used by the
  // same call, with no input or contact needed.
  void Use(InteractiveDoodad& doodad) { doodad.Interact(); }
  // Both halves of the death run back to back, so the revival is complete on return without any
  // frames in between. MakeQuib must have been called before.
  void Die() {
    m_quib->StartDeath();
    m_quib->DeathComplete();
  }
  // Raises the event directly, with no checkpoint object in the scene, so these tests depend only
  // on what listeners make of it.
  void Checkpoint() {
    EventBus::instance().Raise(CheckpointReachedEvent(engine::Ref<Quib>(m_quib),
                                                      engine::Ref<IInventoryService>(*m_items), "Checkpoint(0.00, 0.00)"));
  }
  /// Destroys the level object's object at once, as leaving the room in instantiate mode does.
  static void Unbuild(engine::Component& doodad) { engine::DestroyNow(&doodad.Object()); }
  engine::Collider& HeroCollider() { return *m_quib->GetComponent<engine::Collider>(); }

  PickupEvents* m_events = nullptr;
};

TEST_F(PickupObjectsTest, AHeartPieceIsTakenOnceAndARebuiltOneShowsTakenAfterADeath) {
  MakeLevelStatistics();
  MakeRoom();
  Quib& quib = MakeQuib();
  const int healthBefore = quib.stats()->maxHealth();
  HeartPiece* heart = &MakeHeartPiece({4.0f, 2.0f});

  heart->OnTriggerEnter(HeroCollider());
  // The direct call goes past the collider, which the first touch has switched off, so it is the
  // piece itself that has to refuse a second taking.
  heart->OnTriggerEnter(HeroCollider());

  EXPECT_EQ(m_items->GetQuantity(ItemIds::HEART_PIECE), 1);
  EXPECT_EQ(quib.stats()->maxHealth(), healthBefore + 1);
  EXPECT_EQ(m_events->ids, std::vector<std::string>{"HeartCollected"});
  EXPECT_TRUE(heart->animator.Get()->GetBool("collected"));
  EXPECT_FALSE(heart->GetComponent<engine::Collider>()->IsEnabled());

  // Each entry, and the revival after a death, build the room's objects afresh.
  for (const bool afterDeath : {false, true}) {
    SCOPED_TRACE(afterDeath ? "after a death" : "on a new entry");
    // The old piece is gone before the death and before the new one is built, so the taken state
    // must come from outside the object.
    Unbuild(*heart);
    if (afterDeath) Die();
    HeartPiece& rebuilt = MakeHeartPiece({4.0f, 2.0f});
    EXPECT_TRUE(rebuilt.isCollected());
    EXPECT_TRUE(rebuilt.animator.Get()->GetBool("collected"));
    EXPECT_FALSE(rebuilt.GetComponent<engine::Collider>()->IsEnabled());
    rebuilt.OnTriggerEnter(HeroCollider());
    EXPECT_EQ(m_items->GetQuantity(ItemIds::HEART_PIECE), 1);
    EXPECT_EQ(m_events->ids.size(), 1u);
    // The old pointer refers to a destroyed object by now; the next pass has to unbuild this copy
    // instead.
    heart = &rebuilt;
  }

  // Another piece elsewhere in the level is still there to take.
  MakeHeartPiece({9.0f, 2.0f}).OnTriggerEnter(HeroCollider());
  // The count goes from 1 to 2 because being taken is remembered by position: (4, 2) says nothing
  // about (9, 2).
  EXPECT_EQ(m_items->GetQuantity(ItemIds::HEART_PIECE), 2);
}

TEST_F(PickupObjectsTest, AHeartPieceWithNoBroadcastIdRaisesNoIdEvent) {
  MakeQuib();
  MakeHeartPiece({4.0f, 2.0f}, "").OnTriggerEnter(HeroCollider());
  // Shows that the touch did count, so the empty event list below is not merely the result of a
  // missed touch.
  EXPECT_EQ(m_items->GetQuantity(ItemIds::HEART_PIECE), 1);
  EXPECT_TRUE(m_events->ids.empty());
}

TEST_F(PickupObjectsTest, AChestAsksForTheTableOfItsKindInTheActiveRoomsZone) {
  MakeLevelStatistics();
  MakeQuib();
  EnterRoomOfZone("Swamp");
  LootStub& loot = engine::SceneObject::Create("Loot").AddComponent<LootStub>();
  struct Case {
    const char* what;
    std::optional<TreasureChestParameter::Type> kind;
    float x;
    std::string roll;
  };
  // The table name is put together from kind and zone: Large in "Swamp" gives
  // "LargeSwampChestLoot", and a chest without a parameter counts as Small. The different x values
  // give each case its own chest id, so neither leans on what is remembered of the other.
  const std::vector<Case> cases = {
      {"no parameter", std::nullopt, 2.0f, "SmallSwampChestLoot (2.00, 1.00)"},
      {"a Large parameter", TreasureChestParameter::Type::Large, 6.0f, "LargeSwampChestLoot (6.00, 1.00)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both cases share one stub, so the rolls of the case before have to go first.
    loot.rolls.clear();
    std::vector<DoodadParameters*> parameters;
    if (c.kind) parameters.push_back(&ChestKind(*c.kind));
    TreasureChest& chest = MakeChest({c.x, 1.0f}, parameters);
    Use(chest);
    // The second use must not roll again; the expected list holds exactly one entry.
    Use(chest);
    EXPECT_EQ(loot.rolls, std::vector<std::string>{c.roll});
    Unbuild(chest);
  }
}

TEST_F(PickupObjectsTest, WithoutALootManagerAChestSaysSoAndStillOpens) {
  MakeLevelStatistics();
  MakeQuib();
  EnterRoomOfZone("Forest");
  TreasureChest& chest = MakeChest({3.0f, 1.5f});
  LogCapture log;

  Use(chest);

  // The table name is still worked out in full, here from "Small" and "Forest", and reported with
  // the position in place of the roll.
  EXPECT_TRUE(log.Has(LogLevel::Info, "No loot manager: loot table SmallForestChestLoot not rolled at (3.00, 1.50)"));
  EXPECT_EQ(m_events->chests, std::vector<std::string>{"Chest(3.00, 1.50)"});
  EXPECT_TRUE(chest.isOpened());
}

TEST_F(PickupObjectsTest, AChestOpenedBeforeTheCheckpointStaysOpenAfterADeathAndOneOpenedAfterItClosesAgain) {
  MakeLevelStatistics();
  MakeQuib();
  MakeRoom();
  TreasureChest* early = &MakeChest({2.0f, 1.0f});
  Use(*early);
  Checkpoint();
  TreasureChest* late = &MakeChest({12.0f, 1.0f});
  Use(*late);
  // Both chests are destroyed before the death, so the rebuilt ones can only show what was
  // remembered outside them. The early opening was recorded before the checkpoint and holds; the
  // late one came after it and is undone.
  Unbuild(*early);
  Unbuild(*late);

  Die();
  early = &MakeChest({2.0f, 1.0f});
  late = &MakeChest({12.0f, 1.0f});

  EXPECT_TRUE(early->isOpened());
  EXPECT_FALSE(early->canInteract) << "shown open, and it cannot be used";
  EXPECT_FALSE(late->isOpened());
  EXPECT_TRUE(late->canInteract);
  Use(*late);
  // The three events are the early chest, the late chest, and the late chest again after the
  // revival.
  EXPECT_EQ(m_events->chests.size(), 3u) << "the late chest opens a second time";
}

TEST_F(PickupObjectsTest, TeleportersShareOneLockOfAThirdOfASecondOnEngineTime) {
  Quib& quib = MakeQuib();
  engine::SceneObject& targetA = engine::SceneObject::Create("ArriveA");
  // The target's z of 5 is there on purpose: the hero must arrive at (20, 3, 0), taking x and y
  // only.
  targetA.GetTransform().SetPosition({20.0f, 3.0f, 5.0f});
  engine::SceneObject& targetB = engine::SceneObject::Create("ArriveB");
  targetB.GetTransform().SetPosition({-10.0f, 4.0f, 0.0f});
  auto door = [&](const char* name, engine::SceneObject& to, engine::Vec2 at) -> Teleporter& {
    engine::SceneObject& placement = m_engine.CreateObjectAsleep(std::string(name) + "Placement");
    TransformParameter& destination = placement.AddComponent<TransformParameter>();
    destination.m_transform = engine::Ref<engine::SceneObject>(to);
    m_engine.WakeTree(placement);
    engine::SceneObject& o = Trigger(m_engine.CreateObjectAsleep(name), at);
    // The doors are repeatable, so a refused use below can only come from the lock and not from a
    // door that is used up.
    o.AddComponent<Teleporter>().m_repeatable = true;
    return Place<Teleporter>(o, {&destination});
  };
  Teleporter& a = door("DoorA", targetA, {1.0f, 1.0f});
  Teleporter& b = door("DoorB", targetB, {30.0f, 1.0f});
  Step(30);   // past the lock's start at engine time 0
  LogCapture log;

  Use(a);
  EXPECT_EQ(quib.GetTransform().Position(), (engine::Vec3{20.0f, 3.0f, 0.0f})) << "placed at z 0";
  Step(12);   // 0.2 s
  Use(b);
  // He is still where door A put him: B has not been used before, so the refusal shows that the
  // lock is shared between doors.
  EXPECT_EQ(quib.GetTransform().Position().x, 20.0f);
  EXPECT_TRUE(log.HasContaining(LogLevel::Info, "] Not opening door because it was opened too recently."));
  // Steps are sixtieths of a second, so a third of a second is 20 steps. B's first try came after
  // 12 and is refused; this one comes after 12 + 18 = 30. Since 18 steps alone are fewer than 20,
  // it also shows that a refused try does not start the lock again.
  Step(18);   // 0.5 s after the first use
  Use(b);
  EXPECT_EQ(quib.GetTransform().Position(), (engine::Vec3{-10.0f, 4.0f, 0.0f}));

  // A door with nowhere to go does nothing.
  engine::SceneObject& o = Trigger(m_engine.CreateObjectAsleep("DoorC"), {5.0f, 1.0f});
  o.AddComponent<Teleporter>().m_repeatable = true;
  // Lets the lock run out first, so that the hero staying put is due to the missing destination.
  Step(30);
  Use(Place<Teleporter>(o));
  EXPECT_EQ(quib.GetTransform().Position().x, -10.0f);
}

TEST_F(PickupObjectsTest, ASignShowsOnOneUseHidesOnTheNextAndWhenTheHeroWalksAway) {
  MakeQuib();
  engine::SceneObject& panel = engine::SceneObject::Create("Panel");
  // The panel is only a template and stays inactive; the checks go through contentAnimator(),
  // which gives the animator of the sign's own copy.
  panel.SetActive(false);
  panel.AddComponent<engine::Animator>();
  engine::SceneObject& o = Trigger(m_engine.CreateObjectAsleep("Sign"), {2.0f, 1.0f});
  SignPost& sign = o.AddComponent<SignPost>();
  sign.m_repeatable = true;
  sign.m_contentTemplate = engine::Ref<engine::SceneObject>(panel);
  LogCapture log;
  Place<SignPost>(o);
  // The lambda below dereferences this pointer, so the test has to stop here if the sign made no
  // content.
  ASSERT_NE(sign.contentAnimator(), nullptr);
  auto isOn = [&] { return sign.contentAnimator()->GetBool("isOn"); };
  EXPECT_FALSE(isOn());

  Use(sign);
  EXPECT_TRUE(sign.isShowing);
  EXPECT_TRUE(isOn());
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "} SignPost do not have a sound effect assigned."));
  Use(sign);
  EXPECT_FALSE(isOn());

  // A third use shows the sign again, because walking away has nothing to hide while it is already
  // hidden.
  Use(sign);
  sign.OnTriggerExit(HeroCollider());
  EXPECT_FALSE(sign.isShowing);
  EXPECT_FALSE(isOn());
}

TEST_F(PickupObjectsTest, TheCheatObjectGrantsEvolveToTheCurrentFormOnly) {
  Quib& quib = MakeQuib(1, 3);
  engine::SceneObject& o = Trigger(m_engine.CreateObjectAsleep("Cheat"), {2.0f, 1.0f});
  o.AddComponent<CheatDoodad>();
  // Without this check the test would also pass for a hero who had the ability from the start.
  ASSERT_FALSE(quib.stats()->HasAbility("evolve"));

  Use(Place<CheatDoodad>(o));

  EXPECT_TRUE(quib.stats()->HasAbility("evolve"));
  // The ability was granted before the change of level and is not found after it, so the grant
  // belongs to the form that was current at the time of use.
  quib.stats()->SetLevel(2);
  EXPECT_FALSE(quib.stats()->HasAbility("evolve"));
}

}  // namespace
}  // namespace game
