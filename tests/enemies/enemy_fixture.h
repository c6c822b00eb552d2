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

// Every enemy test includes this header (and the action, shooter and shipped-enemy fixtures on it), so the
// fixtures' bodies live in their .cpp files, compiled once, rather than inline in each test.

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
  void OnEnter() override;
  std::string m_event;
  bool m_completeDeath = false;
};

/// The loot manager of a gameplay scene, recording what it is asked to drop.
struct RecordingLootManager final : engine::Component, ILootManager {
  struct Drop {
    std::string tableId;
    engine::Vec2 position;
  };
  void Awake() override;
  void OnDestroy() override;
  void Init() override {}
  void GenerateLoot(const std::string& tableId, engine::Vec2 position) override { drops.push_back({tableId, position}); }
  std::vector<Drop> drops;
};

/// A follow camera whose view box the test sets.
struct FollowCameraStub final : engine::Component, IQuibCamera {
  void Awake() override;
  void OnDestroy() override;
  engine::Bounds cameraBounds() override { return box; }
  engine::Bounds box{};
  void SetFollowQuib(bool) override {}
};

/// A universe whose active room is a box (x -20 .. 20, y -5 .. 15), or none.
struct EnemyRoomStub final : engine::Component, IUniverse, IPixelRoom {
  IPixelRoom* activeRoom() const override;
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

  EnemyTest();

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
    EnemyRoot root = MakeEnemyRoot(o);
    T& npc = root.object.AddComponent<T>();
    FillEnemy(o, root, npc);
    if (o.asleep) root.object.SetActive(false);
    if (beforeWake) beforeWake(npc);
    m_engine.WakeTree(root.object);
    if (!o.asleep) npc.OnInit(parameters);
    return npc;
  }

  /// An instance of `prototype` from the template pool at `at`, initialised with `parameters`.
  Npc& FromPool(Npc& prototype, engine::Vec2 at, const std::vector<DoodadParameters*>* parameters = nullptr);

  /// Waits for `seconds` of game time.
  void WaitGame(float seconds) { Wait(seconds); }

  /// How often the death effect was started on `npc` (its one instance under the Fx object).
  static int DeathEffectPlays(const Npc& npc);

  /// The hero's evolution level.
  int HeroLevel() const { return m_save->quib.level; }

  /// MakeEnemy's halves that do not depend on the enemy's class: the asleep root with its box, body,
  /// controller, health and sounds; then the children, wired into `npc`.
  struct EnemyRoot {
    engine::SceneObject& object;
    RigidbodySkinnedBoxController* controller;   // null without a box controller
    HealthController& health;
  };
  EnemyRoot MakeEnemyRoot(const Options& o);
  void FillEnemy(const Options& o, const EnemyRoot& root, Npc& npc);

  NpcStatService* m_stats = nullptr;
  RecordingLootManager* m_loot = nullptr;
  FollowCameraStub* m_camera = nullptr;
  EnemyRoomStub* m_room = nullptr;
  RecordedOvAnim* m_deathTemplate = nullptr;
  OvBoneAnim* m_artTemplate = nullptr;
};

}  // namespace game::test
