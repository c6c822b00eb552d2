#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/game_time.h"
#include "core/base/register_core_base_types.h"
#include "core/characters/base_character.h"
#include "core/characters/movement_controller.h"
#include "core/combat/health_controller.h"
#include "core/combat/hit_box.h"
#include "core/contracts/i_npc.h"
#include "core/controllers/rigidbody_skinned_box_controller.h"
#include "core/doodads/interactive_doodad.h"
#include "core/register_core_types.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "engine/fsm/register_fsm_types.h"
#include "engine/physics/rigidbody.h"
#include "hero/i_game_data_service.h"
#include "hero/i_level_statistics.h"
#include "hero/quib.h"
#include "hero/quib_animation_controller.h"
#include "hero/quib_combat_controller.h"
#include "hero/quib_movement_controller.h"
#include "hero/register_hero_types.h"
#include "input/buttons/button_input.h"
#include "input/buttons/i_input_source.h"
#include "tests/core/base/clock_test_support.h"
#include "tests/hero/quib_stats_fixture.h"

namespace game::test {

/// Buttons the test holds, merged like any controller.
struct ScriptedButtons final : engine::Component, IInputSource {
  void OnEnable() override { ButtonInput::RegisterInputSource(*this); }
  void OnDisable() override { ButtonInput::UnregisterInputSource(*this); }
  std::uint32_t GetButtons() override { return held; }
  void Hold(ButtonCode code) { held |= Bits(code); }
  void Release(ButtonCode code) { held &= ~Bits(code); }
  std::uint32_t held = 0;
};

/// An enemy with a box controller: its bounce and contact flags, its sheet and what it was dealt.
struct NpcStub final : BaseCharacter, INpc {
  MovementController* movementController() const override { return movement; }
  CharacterSheet* characterSheet() const override { return const_cast<CharacterSheet*>(&sheet); }
  HealthController* healthController() const override { return nullptr; }
  HitBox* hitBox() const override { return nullptr; }
  CharacterVFX* characterVfx() const override { return nullptr; }
  Anim* characterAnimation() const override { return nullptr; }
  void StartDeath() override {}
  void TakeDamage(IDoodad* source, float damage) override { taken.push_back({source, damage}); }
  void DeathComplete() override {}
  void Exit() override {}
  bool isDying() const override { return dying; }
  bool isBounceable() const override { return bounceable; }
  bool isSpikey() const override { return sheet.spikey; }
  bool combatIsEnabled() const override { return combat; }

  struct Hit {
    IDoodad* source;
    float damage;
  };
  MovementController* movement = nullptr;
  RigidbodySkinnedBoxController* controller = nullptr;
  CharacterSheet sheet;
  std::vector<Hit> taken;
  bool dying = false;
  bool bounceable = true;
  bool combat = true;
};

/// Item counts with a potion that works: "AutoPotion" heals the hero to full and is used up, unless the
/// test refuses it (a town level).
struct PotionInventory final : engine::Component, IInventoryService {
  int GetQuantity(std::string_view id) const override {
    const auto it = items.find(std::string(id));
    return it != items.end() ? it->second : 0;
  }
  void AddItem(std::string_view id) override { ++items[std::string(id)]; }
  void AddItem(std::string_view id, int quantity, bool) override { items[std::string(id)] += quantity; }
  bool RemoveItem(std::string_view id, int quantity) override {
    if (GetQuantity(id) < quantity) return false;
    items[std::string(id)] -= quantity;
    return true;
  }
  std::string UseItem(std::string_view id) override {
    if (id != "AutoPotion" || GetQuantity(id) <= 0) return "You have none.";
    if (refusePotion) return "Not in town.";
    RemoveItem(id, 1);
    if (Quib* quib = Quib::instance()) quib->Heal(1000);
    return {};
  }
  std::map<std::string, int> items;
  bool refusePotion = false;
};

/// The gameplay manager's pause state: the last PauseEvent raised on the bus, or one the test sets.
struct PauseStateStub final : engine::Component, IGameplayManager {
  void Awake() override {
    IGameplayManager::Install(*this);
    EventBus::instance().AddListener<PauseEvent>(*this, &PauseStateStub::OnPause);
  }
  void OnDestroy() override {
    IGameplayManager::Uninstall(*this);
    EventBus::instance().RemoveListener<PauseEvent>(*this, &PauseStateStub::OnPause);
  }
  const PauseEvent& pauseData() const override { return pause; }
  void OnPause(const PauseEvent& e) { pause = e; }
  void Pause(bool paused, bool pauseQuib = false) { pause = PauseEvent(paused, pauseQuib); }
  PauseEvent pause{false, false};
};

/// A level object that is no enemy (a hazard, a slam).
struct PlainDoodad final : Doodad {};

/// The running level's statistics as the hero reads them.
struct LevelStatisticsStub final : engine::Component, ILevelStatistics {
  bool levelCleared() const override { return cleared; }
  std::optional<QuibCheckpointSnapshot> lastCheckpoint() const override { return snapshot; }
  bool cleared = false;
  std::optional<QuibCheckpointSnapshot> snapshot;
};

/// The level table's start positions, or none.
struct GameDataStub final : engine::Component, IGameDataService {
  std::optional<engine::Vec2> StartPositionOfLevel(std::string_view title) const override {
    return title == levelTitle ? start : std::nullopt;
  }
  std::string levelTitle = "Forest 1-1";
  std::optional<engine::Vec2> start;
};

/// The hero built in code over the stats fixture's room (floor top at y = 0, terrain on layer 10): a
/// box controller on the root, the movement controller and a machine on a "Movement" child whose
/// states only record the events that reached them, and three forms under "offset" of heights 1, 1.5
/// and 2 with a hit box each. The game clock runs under a gameplay manager stub; buttons are scripted.
class QuibTest : public QuibStatsTest {
protected:
  static constexpr const char* GRAPH = R"({"start": "Init",
      "variables": {"quibVelocity": {"type": "vector3"}, "quibIsWallSliding": {"type": "bool", "value": false},
                    "quibIsAttackingHorizontally": {"type": "bool", "value": false}},
      "globals": {"START": "Started", "forceIdle": "Idle", "forceJump": "Jumped", "death": "Dead",
                  "getHit": "Hit", "forceWalk": "Walked", "celebrate": "Celebrating", "waterEnter": "Swim",
                  "waterExit": "Idle", "bitStream": "Streamed"},
      "states": [{"name": "Init"}, {"name": "Started"}, {"name": "Idle"}, {"name": "Jumped"}, {"name": "Dead"},
                 {"name": "Hit"}, {"name": "Walked"}, {"name": "Celebrating"}, {"name": "Swim"},
                 {"name": "Streamed"}]})";

  QuibTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterFsmTypes(registry);
    RegisterCoreBaseTypes(registry);
    game::RegisterCoreTypes(registry);
    RegisterHeroTypes(registry);
    engine::fsm::FsmRuntime::Current().Library().AddText("quib test", GRAPH);
    engine::fsm::FsmRuntime::Current().Library().AddText("enemy", R"({"start": "A", "states": [{"name": "A"}]})");
    engine::Physics::SetGravity({0, -20, 0});

    // The stats fixture's inventory answers no potion; this one can use one.
    ServiceLocator* locator = ServiceLocator::Get();
    locator->UnregisterService<IInventoryService>();
    engine::SceneObject& items = engine::SceneObject::Create("Items", &locator->Object());
    m_items = &items.AddComponent<PotionInventory>();
    locator->RegisterService<IInventoryService>(items.AddComponent<GenericMBServiceRegistration<IInventoryService>>());

    engine::SceneObject& manager = m_engine.CreateObjectAsleep("GameplayManager");
    m_manager = &manager.AddComponent<PauseStateStub>();
    m_engine.WakeTree(manager);
    engine::SceneObject& buttons = m_engine.CreateObjectAsleep("Buttons");
    m_buttons = &buttons.AddComponent<ScriptedButtons>();
    m_engine.WakeTree(buttons);
  }

  struct Form {
    float height;
    float radius;
  };

  /// Builds and wakes the hero standing on the floor at x; Init is left to the test (`init`).
  Quib& MakeQuib(int level = 1, int maxLevel = 3, float x = 0.0f, bool init = true,
                 std::vector<Form> forms = {{1.0f, 0.4f}, {1.5f, 0.45f}, {2.0f, 0.6f}}) {
    m_save->quib = QuibData{level, maxLevel};
    engine::SceneObject& root = m_engine.CreateObjectAsleep("Quib");
    root.SetLayer(20);
    const float h = forms[std::size_t(std::clamp(level, 1, int(forms.size())) - 1)].height;
    root.GetTransform().SetPosition({x, h * 0.5f + 0.0225f, 0});
    engine::BoxCollider& box = root.AddComponent<engine::BoxCollider>();
    box.SetSize({0.8f, 1, 1});
    box.SetIsTrigger(true);
    engine::Rigidbody& body = root.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    RigidbodySkinnedBoxController& controller = root.AddComponent<RigidbodySkinnedBoxController>();
    QuibStats& stats = root.AddComponent<QuibStats>();
    stats.m_quibLevelsJson = Table(THREE_FORMS);
    HealthController& health = root.AddComponent<HealthController>();
    QuibCombatController& combat = root.AddComponent<QuibCombatController>();
    Quib& quib = root.AddComponent<Quib>();

    engine::SceneObject& movementObject = m_engine.CreateObjectAsleep("Movement", &root);
    movementObject.AddComponent<engine::Fsm>().SetGraph(m_heroGraph);
    QuibMovementController& movement = movementObject.AddComponent<QuibMovementController>();
    movement.m_characterController = engine::Ref<BaseController>(controller);

    engine::SceneObject& offset = m_engine.CreateObjectAsleep("offset", &root);
    for (std::size_t i = 0; i < forms.size(); ++i) {
      engine::SceneObject& formObject = m_engine.CreateObjectAsleep("Form" + std::to_string(i + 1), &offset);
      QuibAnimationController& form = formObject.AddComponent<QuibAnimationController>();
      form.m_controllerHeight = forms[i].height;
      form.m_controllerRadius = forms[i].radius;
      engine::SceneObject& hitObject = m_engine.CreateObjectAsleep("HitBox", &formObject);
      engine::BoxCollider& hitCollider = hitObject.AddComponent<engine::BoxCollider>();
      hitCollider.SetSize({2 * forms[i].radius, forms[i].height, 1});
      hitCollider.SetIsTrigger(true);
      form.m_hitBox = engine::Ref<HitBox>(hitObject.AddComponent<HitBox>());
      quib.m_quibAnimControllers.emplace_back(form);
    }
    quib.m_quibStats = engine::Ref<QuibStats>(stats);
    quib.m_quibMovementController = engine::Ref<QuibMovementController>(movement);
    quib.m_combatController = engine::Ref<QuibCombatController>(combat);
    quib.m_healthController = engine::Ref<HealthController>(health);
    quib.m_offset = engine::Ref<engine::SceneObject>(offset);
    m_engine.WakeTree(root);
    m_quib = &quib;
    if (init) quib.Init();
    return quib;
  }

  /// An enemy box of `size` centred at `centre` on the enemy controller layer.
  NpcStub& MakeEnemy(engine::Vec2 centre, engine::Vec2 size = {1, 1}) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Enemy");
    o.SetLayer(23);
    o.GetTransform().SetPosition({centre.x, centre.y, 0});
    engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize({size.x, size.y, 1});
    box.SetIsTrigger(true);
    engine::Rigidbody& body = o.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    NpcStub& npc = o.AddComponent<NpcStub>();
    npc.controller = &o.AddComponent<RigidbodySkinnedBoxController>();
    o.AddComponent<engine::Fsm>().SetGraph("enemy");
    npc.movement = &o.AddComponent<MovementController>();
    m_engine.WakeTree(o);
    return npc;
  }

  /// Steps until the game clock has run `seconds` more.
  void Wait(float seconds) {
    const float until = GameTime::gameTime() + seconds;
    while (GameTime::gameTime() < until - 1e-6f) Step();
  }

  /// Past the 1.5 s of invulnerability that follow set-up.
  void PastSetUpGrace() { Wait(1.6f); }

  BaseController& HeroController() { return *m_quib->quibMovementController()->controller(); }
  engine::Fsm& Machine() { return *m_quib->quibMovementController()->movementFsm(); }
  float Health() { return m_quib->healthController()->currentHealth(); }

  /// A level-statistics object in the scene.
  LevelStatisticsStub& MakeStatistics() {
    return engine::SceneObject::Create("LevelStatistics").AddComponent<LevelStatisticsStub>();
  }

  std::string m_heroGraph = "quib test";   // the movement machine's graph
  PauseStateStub* m_manager = nullptr;
  PotionInventory* m_items = nullptr;
  ScriptedButtons* m_buttons = nullptr;
  Quib* m_quib = nullptr;
};

}  // namespace game::test
