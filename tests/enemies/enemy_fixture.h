#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/pool/template_pool.h"
#include "core/characters/character_animation_controller.h"
#include "core/characters/character_sfx.h"
#include "core/characters/character_vfx.h"
#include "core/combat/combat_controller.h"
#include "core/contracts/i_universe.h"
#include "enemies/core/npc.h"
#include "enemies/core/npc_character_controller_movement_controller.h"
#include "enemies/core/npc_rigidbody_movement_controller.h"
#include "enemies/core/npc_stat_service.h"
#include "enemies/register_enemies_types.h"
#include "engine/bone/bone_rig.h"
#include "framework/events/id_event.h"
#include "objects/register_objects_types.h"
#include "presentation/anim/ov_bone_anim.h"
#include "presentation/contracts/i_quib_camera.h"
#include "tests/hero/hero_room_fixture.h"
#include "tests/presentation/anim/anim_test_support.h"
#include "tests/support/log_capture.h"
#include "world/contracts/i_loot_manager.h"

namespace game::test {

/// What reached the fixture enemies' machines, in order ("START", "getHit", "death"), across enemies.
inline std::vector<std::string>& MachineJournal() {
  static std::vector<std::string> journal;
  return journal;
}

/// Notes the event that led to its state; in the death state it may end the death at once, as an enemy's
/// death action does when its clip ends.
class EnemyTestRecordAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_event", m_event);
    f.Add("m_completeDeath", m_completeDeath);
  }
  void OnEnter() override {
    MachineJournal().push_back(m_event);
    if (!m_completeDeath) return;
    if (MovementController* movement = Owner().GetComponent<MovementController>()) movement->DeathComplete();
  }
  std::string m_event;
  bool m_completeDeath = false;
};

/// The loot manager of a gameplay scene, recording what it is asked to drop.
struct RecordingLootManager final : engine::Component, ILootManager {
  struct Drop {
    std::string tableId;
    engine::Vec2 position;
  };
  void Awake() override { ILootManager::Install(*this); }
  void OnDestroy() override { ILootManager::Uninstall(*this); }
  void Init() override {}
  void GenerateLoot(const std::string& tableId, engine::Vec2 position) override { drops.push_back({tableId, position}); }
  std::vector<Drop> drops;
};

/// A follow camera whose view box the test sets.
struct FollowCameraStub final : engine::Component, IQuibCamera {
  void Awake() override { IQuibCamera::Install(*this); }
  void OnDestroy() override { IQuibCamera::Uninstall(*this); }
  engine::Bounds cameraBounds() override { return box; }
  engine::Bounds box{};
  void SetFollowQuib(bool) override {}
};

/// A universe whose active room is a box (x -20 .. 20, y -5 .. 15), or none.
struct EnemyRoomStub final : engine::Component, IUniverse, IPixelRoom {
  IPixelRoom* activeRoom() const override { return hasRoom ? const_cast<EnemyRoomStub*>(this) : nullptr; }
  const std::vector<engine::Ref<IMovingPlatform>>& movingPlatforms() override { return platforms; }
  engine::Bounds bounds() const override { return {{0, 5, 0}, {20, 10, 0}}; }
  std::vector<engine::Ref<IMovingPlatform>> platforms;
  bool hasRoom = true;
};

/// Which movement controller a fixture enemy carries.
enum class Mover { characterController, rigid, none };

/// The shipped hero on the room floor, the stat service over a two-row table, a recording loot manager,
/// a follow camera, the room box and a pausable game clock; enemies are built in the documented template
/// layout over a fixture graph whose states note the events that reached them.
class EnemyTest : public HeroRoomTest {
protected:
  static constexpr const char* STATS = R"({
      "Bombee": {"characterName": "Bombee", "isGoodGuy": false, "spikey": true, "maxHealth": 3, "speed": 2.5,
                 "baseDamage": 1, "Xp": 4, "nextLevelXP": 8, "lootTableId": "BombeeLoot", "isInvincible": false,
                 "deathDelay": 0.5},
      "Frawg": {"characterName": "Frawg", "maxHealth": 2}})";
  static constexpr const char* GRAPH = R"({"start": "Init",
      "globals": {"START": "Alive", "getHit": "getHit", "death": "Dying"},
      "states": [{"name": "Init"},
                 {"name": "Alive", "actions": [{"type": "EnemyTestRecordAction", "fields": {"m_event": "START"}}]},
                 {"name": "getHit", "actions": [{"type": "EnemyTestRecordAction", "fields": {"m_event": "getHit"}}]},
                 {"name": "Dying", "actions": [{"type": "EnemyTestRecordAction",
                                                "fields": {"m_event": "death", "m_completeDeath": true}}]}]})";
  // The same without a "getHit" state, and one whose death waits for the test.
  static constexpr const char* NO_HIT_GRAPH = R"({"start": "Init", "globals": {"START": "Alive"},
      "states": [{"name": "Init"}, {"name": "Alive"}]})";
  static constexpr const char* SLOW_DEATH_GRAPH = R"({"start": "Init",
      "globals": {"START": "Alive", "getHit": "getHit", "death": "Dying"},
      "states": [{"name": "Init"},
                 {"name": "Alive", "actions": [{"type": "EnemyTestRecordAction", "fields": {"m_event": "START"}}]},
                 {"name": "getHit", "actions": [{"type": "EnemyTestRecordAction", "fields": {"m_event": "getHit"}}]},
                 {"name": "Dying", "actions": [{"type": "EnemyTestRecordAction", "fields": {"m_event": "death"}}]}]})";

  EnemyTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    RegisterObjectsTypes(registry);
    RegisterEnemiesTypes(registry);
    registry.AddAction<EnemyTestRecordAction>("EnemyTestRecordAction");
    registry.AddComponent<RecordedOvAnim>("RecordedOvAnim");
    engine::fsm::GraphLibrary& graphs = engine::fsm::FsmRuntime::Current().Library();
    graphs.AddText("enemy test", GRAPH);
    graphs.AddText("enemy no hit", NO_HIT_GRAPH);
    graphs.AddText("enemy slow death", SLOW_DEATH_GRAPH);
    MachineJournal().clear();

    ServiceLocator* locator = ServiceLocator::Get();
    engine::SceneObject& stats = engine::SceneObject::Create("NpcStats", &locator->Object());
    m_stats = &stats.AddComponent<NpcStatService>();
    m_stats->m_defaultNpcStats = Table(STATS, "resources/tables/npc_stats.json");
    locator->RegisterService<NpcStatService>(stats.AddComponent<NpcStatServiceRegistration>());

    m_loot = &engine::SceneObject::Create("LootManager").AddComponent<RecordingLootManager>();
    m_camera = &engine::SceneObject::Create("FollowCamera").AddComponent<FollowCameraStub>();
    m_room = &engine::SceneObject::Create("Universe").AddComponent<EnemyRoomStub>();

    // The death effect every fixture enemy plays: a recording animation, so a test can count its plays.
    engine::SceneObject& death = m_engine.CreateObject("DeathPuff");
    death.SetActive(false);
    death.AddComponent<RecordedOvAnim>();
    m_deathTemplate = death.GetComponent<RecordedOvAnim>();
    // The enemy's art: any bone rig serves, and the hero's first form is at hand.
    engine::SceneObject& art = m_engine.CreateObject("EnemyArt");
    art.SetActive(false);
    engine::bone::BoneRig& rig = art.AddComponent<engine::bone::BoneRig>();
    rig.SetSkeletonPath("resources/Skeletons/quib_form1.json");
    rig.SetPlayAutomatically(false);
    m_artTemplate = &art.AddComponent<OvBoneAnim>();
  }

  struct Options {
    std::string name = "Bombee";
    engine::Vec2 at{4, 1};
    Mover mover = Mover::characterController;
    std::string graph = "enemy test";
    bool alwaysRespawn = false;
    bool pooling = false;
    bool evolvesQuib = false;
    bool dropsLoot = true;
    bool sfx = true;
    bool boxController = true;
    bool asleep = false;   // a prototype for the template pool: built inactive and never initialised
  };

  /// An enemy of the documented layout: the root with its box controller, health and sounds, and the
  /// children Movement, HitBox, Combat, Fx and Art/Animation. Initialised with `parameters` unless asleep.
  template <class T = Npc>
  T& MakeEnemy(const Options& o, const std::vector<DoodadParameters*>* parameters = nullptr,
               const std::function<void(T&)>& beforeWake = {}) {
    engine::SceneObject& root = m_engine.CreateObjectAsleep(o.name);
    root.SetLayer(23);
    root.GetTransform().SetPosition({o.at.x, o.at.y, 0});
    engine::BoxCollider& box = root.AddComponent<engine::BoxCollider>();
    box.SetSize({1, 1, 1});
    box.SetIsTrigger(true);
    engine::Rigidbody& body = root.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    RigidbodySkinnedBoxController* controller =
        o.boxController ? &root.AddComponent<RigidbodySkinnedBoxController>() : nullptr;
    HealthController& health = root.AddComponent<HealthController>();
    if (o.sfx) root.AddComponent<CharacterSfx>();
    T& npc = root.AddComponent<T>();

    engine::SceneObject& movementObject = m_engine.CreateObjectAsleep("Movement", &root);
    movementObject.AddComponent<engine::Fsm>().SetGraph(o.graph);
    MovementController* movement = nullptr;
    if (o.mover == Mover::characterController) {
      movement = &movementObject.AddComponent<NpcCharacterControllerMovementController>();
    } else if (o.mover == Mover::rigid) {
      movementObject.SetLayer(23);
      auto& rigid = movementObject.AddComponent<NPCRigidbodyMovementController>();
      rigid.m_rigidbodyController = engine::Ref<BaseController>(controller);
      movement = &rigid;
    }

    engine::SceneObject& hitObject = m_engine.CreateObjectAsleep("HitBox", &root);
    engine::BoxCollider& hitCollider = hitObject.AddComponent<engine::BoxCollider>();
    hitCollider.SetSize({1, 1, 1});
    hitCollider.SetIsTrigger(true);
    HitBox& hitBox = hitObject.AddComponent<HitBox>();
    CombatController& combat = m_engine.CreateObjectAsleep("Combat", &root).AddComponent<BasicCombatController>();
    CharacterVFX& vfx = m_engine.CreateObjectAsleep("Fx", &root).AddComponent<CharacterVFX>();
    vfx.m_deathTemplate = engine::Ref<OvAnim>(m_deathTemplate);
    engine::SceneObject& holder = m_engine.CreateObjectAsleep("Art", &root);
    auto& animation = m_engine.CreateObjectAsleep("Animation", &holder).AddComponent<CharacterAnimationController>();
    animation.m_characterAnimationTemplate = engine::Ref<OvAnim>(m_artTemplate);

    npc.m_movementController = engine::Ref<MovementController>(movement);
    npc.m_animationController = engine::Ref<CharacterAnimationController>(animation);
    npc.m_healthController = engine::Ref<HealthController>(health);
    npc.m_combatController = engine::Ref<CombatController>(combat);
    npc.m_hitBox = engine::Ref<HitBox>(hitBox);
    npc.m_characterVfx = engine::Ref<CharacterVFX>(vfx);
    npc.m_alwaysRespawn = o.alwaysRespawn;
    npc.m_supportsPooling = o.pooling;
    npc.m_evolvesQuib = o.evolvesQuib;
    npc.m_dropsLoot = o.dropsLoot;
    if (o.asleep) root.SetActive(false);
    if (beforeWake) beforeWake(npc);
    m_engine.WakeTree(root);
    if (!o.asleep) npc.OnInit(parameters);
    return npc;
  }

  /// An instance of `prototype` from the template pool at `at`, initialised with `parameters`.
  Npc& FromPool(Npc& prototype, engine::Vec2 at, const std::vector<DoodadParameters*>* parameters = nullptr) {
    TemplatePoolable* taken = TemplatePool::Get(&prototype, {at.x, at.y, 0});
    Npc* npc = dynamic_cast<Npc*>(taken);
    EXPECT_NE(npc, nullptr);
    npc->OnInit(parameters);
    return *npc;
  }

  /// Waits for `seconds` of game time.
  void WaitGame(float seconds) { Wait(seconds); }

  /// How often the death effect was started on `npc` (its one instance under the Fx object).
  static int DeathEffectPlays(const Npc& npc) {
    const CharacterVFX* vfx = npc.characterVfx();
    if (vfx == nullptr) return 0;
    int plays = 0;
    const engine::Transform& fx = vfx->GetTransform();
    for (std::size_t i = 0; i < fx.ChildCount(); ++i) {
      if (const auto* puff = fx.Child(i).Object().GetComponent<RecordedOvAnim>()) {
        for (const std::string& call : puff->m_backend.calls) plays += call == "Play()" ? 1 : 0;
      }
    }
    return plays;
  }

  /// The hero's evolution level.
  int HeroLevel() const { return m_save->quib.level; }

  NpcStatService* m_stats = nullptr;
  RecordingLootManager* m_loot = nullptr;
  FollowCameraStub* m_camera = nullptr;
  EnemyRoomStub* m_room = nullptr;
  RecordedOvAnim* m_deathTemplate = nullptr;
  OvBoneAnim* m_artTemplate = nullptr;
};

}  // namespace game::test
