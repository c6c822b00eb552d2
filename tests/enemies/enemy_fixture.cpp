/*
 * Builds the scene that enemy tests run in and assembles enemies inside it. The EnemyTest
 * constructor registers the types and graphs first, then puts the stat service, the stub services
 * and two inactive templates in place. MakeEnemyRoot and FillEnemy then build one enemy in two
 * halves, and its references point at those templates and at the parts just created. State machine
 * actions write to a journal shared by all enemies of a test, while death effects are counted from
 * the recording animations under an enemy's Fx object.
 */
#include "tests/enemies/enemy_fixture.h"

namespace game::test {

// The event is noted before the death is completed, so "death" is in the journal ahead of anything
// DeathComplete() sets off. The controller is looked up on the machine's owner, which works
// because FillEnemy puts the Fsm and the movement controller on the same object. With Mover::none
// there is no controller and the death is left open.
void EnemyTestRecordAction::OnEnter() {
  MachineJournal().push_back(m_event);
  if (!m_completeDeath) return;
  if (MovementController* movement = Owner().GetComponent<MovementController>()) movement->DeathComplete();
}

void RecordingLootManager::Awake() { ILootManager::Install(*this); }
void RecordingLootManager::OnDestroy() { ILootManager::Uninstall(*this); }

void FollowCameraStub::Awake() { IQuibCamera::Install(*this); }
void FollowCameraStub::OnDestroy() { IQuibCamera::Uninstall(*this); }

// The stub is both universe and room, so it returns itself. The const_cast is needed because this
// query is const but hands out a mutable room.
IPixelRoom* EnemyRoomStub::activeRoom() const { return hasRoom ? const_cast<EnemyRoomStub*>(this) : nullptr; }

EnemyTest::EnemyTest() {
  engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
  RegisterObjectsTypes(registry);
  RegisterEnemiesTypes(registry);
  registry.AddAction<EnemyTestRecordAction>("EnemyTestRecordAction");
  registry.AddComponent<RecordedOvAnim>("RecordedOvAnim");
  engine::fsm::GraphLibrary& graphs = engine::fsm::FsmRuntime::Current().Library();
  // These names are what Options::graph selects; FillEnemy passes the chosen one to SetGraph.
  graphs.AddText("enemy test", GRAPH);
  graphs.AddText("enemy no hit", NO_HIT_GRAPH);
  graphs.AddText("enemy slow death", SLOW_DEATH_GRAPH);
  // The journal is a function-local static that outlives each fixture, so entries from an earlier
  // test in the same process would otherwise remain.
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

EnemyTest::EnemyRoot EnemyTest::MakeEnemyRoot(const Options& o) {
  // The root is created asleep so that the children, references and beforeWake changes are all in
  // place when MakeEnemy calls WakeTree.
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
  return {root, controller, health};
}

void EnemyTest::FillEnemy(const Options& o, const EnemyRoot& root, Npc& npc) {
  engine::SceneObject& movementObject = m_engine.CreateObjectAsleep("Movement", &root.object);
  movementObject.AddComponent<engine::Fsm>().SetGraph(o.graph);
  // Stays null for Mover::none, and the enemy's movement reference is then made from that null
  // pointer.
  MovementController* movement = nullptr;
  if (o.mover == Mover::characterController) {
    movement = &movementObject.AddComponent<NpcCharacterControllerMovementController>();
  } else if (o.mover == Mover::rigid) {
    movementObject.SetLayer(23);
    auto& rigid = movementObject.AddComponent<NPCRigidbodyMovementController>();
    rigid.m_rigidbodyController = engine::Ref<BaseController>(root.controller);
    movement = &rigid;
  }

  engine::SceneObject& hitObject = m_engine.CreateObjectAsleep("HitBox", &root.object);
  engine::BoxCollider& hitCollider = hitObject.AddComponent<engine::BoxCollider>();
  hitCollider.SetSize({1, 1, 1});
  hitCollider.SetIsTrigger(true);
  HitBox& hitBox = hitObject.AddComponent<HitBox>();
  CombatController& combat = m_engine.CreateObjectAsleep("Combat", &root.object).AddComponent<BasicCombatController>();
  CharacterVFX& vfx = m_engine.CreateObjectAsleep("Fx", &root.object).AddComponent<CharacterVFX>();
  vfx.m_deathTemplate = engine::Ref<OvAnim>(m_deathTemplate);
  engine::SceneObject& holder = m_engine.CreateObjectAsleep("Art", &root.object);
  auto& animation = m_engine.CreateObjectAsleep("Animation", &holder).AddComponent<CharacterAnimationController>();
  animation.m_characterAnimationTemplate = engine::Ref<OvAnim>(m_artTemplate);

  npc.m_movementController = engine::Ref<MovementController>(movement);
  npc.m_animationController = engine::Ref<CharacterAnimationController>(animation);
  npc.m_healthController = engine::Ref<HealthController>(root.health);
  npc.m_combatController = engine::Ref<CombatController>(combat);
  npc.m_hitBox = engine::Ref<HitBox>(hitBox);
  npc.m_characterVfx = engine::Ref<CharacterVFX>(vfx);
  npc.m_alwaysRespawn = o.alwaysRespawn;
  npc.m_supportsPooling = o.pooling;
  npc.m_evolvesQuib = o.evolvesQuib;
  npc.m_dropsLoot = o.dropsLoot;
}

// MakeEnemy skips OnInit for an asleep prototype, so the instance taken from the pool gets its
// initialisation and parameters here.
Npc& EnemyTest::FromPool(Npc& prototype, engine::Vec2 at, const std::vector<DoodadParameters*>* parameters) {
  TemplatePoolable* taken = TemplatePool::Get(&prototype, {at.x, at.y, 0});
  Npc* npc = dynamic_cast<Npc*>(taken);
  EXPECT_NE(npc, nullptr);
  npc->OnInit(parameters);
  return *npc;
}

// Sums over the direct children of the Fx object, skipping those without a recording animation.
// Only calls recorded exactly as "Play()" count: a child with two of them and one other call adds
// 2. An enemy without effects gives 0.
int EnemyTest::DeathEffectPlays(const Npc& npc) {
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

}  // namespace game::test
