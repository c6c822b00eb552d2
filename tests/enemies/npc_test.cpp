/*
 * Takes Npc through its life: spawning, waiting for an id, being hit, dying, paying out loot or an
 * evolution, respawning, leaving the room and returning to the pool. The tests act through its
 * calls, its hit box or the event bus, then compare what was recorded: bus events, the state
 * machine's journal, loot drops and log lines. Those records outlast a single enemy, so looping
 * tests clear or rebuild the ones they read. Bus events from a hit or a death are there as soon as
 * the call returns, while the end of a death, a respawn and a removal need frames to pass.
 */
#include "enemies/core/npc.h"

#include <gtest/gtest.h>

#include "core/combat/evolves_quib_material_tween.h"
#include "core/doodads/doodad_parameter_components.h"
#include "tests/enemies/enemy_fixture.h"

namespace game {
namespace {

using engine::LogLevel;
using test::MachineJournal;
using Strings = std::vector<std::string>;

// Counts log entries, not occurrences: an entry that holds `part` twice still adds one.
int CountContaining(const engine::test::LogCapture& log, LogLevel level, std::string_view part) {
  int n = 0;
  for (const std::string& text : log.Texts(level)) n += text.find(part) != std::string::npos ? 1 : 0;
  return n;
}

/// The enemy events raised on the bus, in order: "hit X", "killed X", "died X".
struct BusRecord final : engine::Component {
  void Awake() override {
    EventBus::instance().AddListener<EnemyHitEvent>(*this, &BusRecord::OnHit);
    EventBus::instance().AddListener<QuibKilledEnemyEvent>(*this, &BusRecord::OnKilled);
    EventBus::instance().AddListener<EnemyDiedEvent>(*this, &BusRecord::OnDied);
  }
  // The three handlers share one list, so the order between different kinds of event is kept and a
  // test can compare the whole sequence.
  void OnHit(const EnemyHitEvent& e) { seen.push_back("hit " + e.enemyId()); }
  void OnKilled(const QuibKilledEnemyEvent& e) { seen.push_back("killed " + e.enemyId()); }
  void OnDied(const EnemyDiedEvent& e) { seen.push_back("died " + e.enemyId()); }
  Strings seen;
};

class NpcTest : public test::EnemyTest {
protected:
  NpcTest() {
    // Created asleep so the recorder is in place before Awake subscribes it; waking it here means
    // events are heard from the start of the test body.
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Bus");
    m_bus = &o.AddComponent<BusRecord>();
    m_engine.WakeTree(o);
  }
  /// What the hit box hands on: a hit from `from`.
  static void HitFrom(Npc& npc, engine::Vec2 from, float damage) { npc.TakeDamage(from, damage); }
  /// A placement's spawn parameter.
  SpawnParameter& Waiting(bool wait, const std::string& id) {
    SpawnParameter& p = engine::SceneObject::Create("Placement").AddComponent<SpawnParameter>();
    p.waitToActivate = wait;
    p.activateOnEventId = id;
    return p;
  }
  void RaiseId(const std::string& id) { EventBus::instance().Raise(IdEvent(id)); }
  float HealthOf(const Npc& npc) const { return npc.healthController()->currentHealth(); }

  BusRecord* m_bus = nullptr;
};

// --- damage and death ---

TEST_F(NpcTest, DamageAndDeathMatrix) {
  enum class Entry { hit, deathWithIncentives, deathWithout };
  struct Case {
    const char* name;
    float startHealth;
    bool invincible, evolves, dropsLoot;
    Entry entry;
    float health;
    Strings bus, machine;
    bool loot;
    int heroLevel;
  };
  // A hit takes 1: from 3 it leaves 2 and the machine hears getHit, from 1 it leaves 0 and the
  // machine hears death instead. StartDeath skips the hit, so no "hit" event comes first, and it
  // ends at 0 even for an invincible enemy. Evolution takes precedence over loot when both flags
  // are set.
  const Case cases[] = {
      {"hit with health left", 3, false, false, true, Entry::hit, 2, {"hit Bombee"}, {"getHit"}, false, 1},
      {"killing hit drops loot", 1, false, false, true, Entry::hit, 0,
       {"hit Bombee", "killed Bombee", "died Bombee"}, {"death"}, true, 1},
      {"invincible: blood and getHit, no loss", 1, true, false, true, Entry::hit, 1, {"hit Bombee"}, {"getHit"},
       false, 1},
      {"killing hit evolves the hero", 1, false, true, false, Entry::hit, 0,
       {"hit Bombee", "killed Bombee", "died Bombee"}, {"death"}, false, 2},
      {"evolving and looting: evolves, drops nothing", 1, false, true, true, Entry::hit, 0,
       {"hit Bombee", "killed Bombee", "died Bombee"}, {"death"}, false, 2},
      {"no loot flag", 1, false, false, false, Entry::hit, 0, {"hit Bombee", "killed Bombee", "died Bombee"},
       {"death"}, false, 1},
      {"hit at no health is ignored", 0, false, false, true, Entry::hit, 0, {}, {}, false, 1},
      {"action kill at full health ends at 0", 3, false, false, true, Entry::deathWithIncentives, 0,
       {"killed Bombee", "died Bombee"}, {"death"}, true, 1},
      {"action kill of an invincible one", 3, true, true, true, Entry::deathWithIncentives, 0,
       {"killed Bombee", "died Bombee"}, {"death"}, false, 2},
      {"death without incentives: only the death", 3, false, true, true, Entry::deathWithout, 0, {"died Bombee"},
       {"death"}, false, 1},
  };
  // The evolving cases need a hero. At x = -6 he stands ten units from the enemy's default place
  // at x = 4, out of contact with it.
  Spawn(1, -6.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An evolving case leaves the hero at level 2; without this reset the next case would start
    // there and its heroLevel check would be wrong.
    m_save->quib = QuibData{1, 3};
    // This writes the record shared by the id, so it is set in both directions: a false here
    // undoes the true of an earlier case.
    m_stats->GetCharacterSheet("Bombee")->isInvincible = c.invincible;
    Options o;
    o.graph = "enemy slow death";
    o.evolvesQuib = c.evolves;
    o.dropsLoot = c.dropsLoot;
    Npc& npc = MakeEnemy(o);
    Step(2);
    // Has to follow the spawn, which fills health from the record and would overwrite a value set
    // earlier.
    npc.healthController()->SetCurrentHealth(c.startHealth);
    // Drops what the spawn itself recorded, so the expectations below cover the hit or death
    // alone.
    MachineJournal().clear();
    m_bus->seen.clear();
    m_loot->drops.clear();

    if (c.entry == Entry::hit) HitFrom(npc, {0, 1}, 1);
    if (c.entry == Entry::deathWithIncentives) npc.StartDeath(true);
    if (c.entry == Entry::deathWithout) npc.StartDeath(false);
    // In the case without incentives this second call does ask for them, and the expected bus
    // still holds no "killed".
    if (npc.isDying()) npc.StartDeath(true);   // a second death in the same life adds nothing
    Step(2);

    EXPECT_FLOAT_EQ(HealthOf(npc), c.health);
    EXPECT_EQ(m_bus->seen, c.bus);
    EXPECT_EQ(MachineJournal(), c.machine);
    // An assertion rather than an expectation, because drops[0] is read next and must exist.
    ASSERT_EQ(m_loot->drops.size(), c.loot ? 1u : 0u);
    if (c.loot) {
      EXPECT_EQ(m_loot->drops[0].tableId, "BombeeLoot");
      // The drop is compared with the movement controller's transform, which is where the body is,
      // not with the Npc's own transform.
      const engine::Vec3 corpse = npc.movementController()->GetTransform().Position();
      EXPECT_FLOAT_EQ(m_loot->drops[0].position.x, corpse.x);
      EXPECT_FLOAT_EQ(m_loot->drops[0].position.y, corpse.y);
    }
    EXPECT_EQ(HeroLevel(), c.heroLevel);
    engine::DestroyNow(&npc.Object());
  }
}

TEST_F(NpcTest, WithoutAHeroOrALootManagerTheKillWarnsAndStillCounts) {
  // With the loot manager destroyed and no Spawn call in this test, both receivers of a kill's
  // rewards are absent.
  engine::DestroyNow(&m_loot->Object());
  engine::test::LogCapture log;
  Options evolving;
  evolving.evolvesQuib = true;
  MakeEnemy(evolving).StartDeath(true);
  MakeEnemy({}).StartDeath(true);
  MakeEnemy({}).StartDeath(true);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "No hero to evolve; killing Bombee evolves nobody."));
  // Both plain kills find no loot manager, yet the two together leave a single warning.
  EXPECT_EQ(CountContaining(log, LogLevel::Warning, "No loot manager; Bombee drops nothing."), 1) << "once per id";
  // No Step follows the last kill, so its events must have been raised by the time StartDeath
  // returned.
  EXPECT_EQ(m_bus->seen, (Strings{"killed Bombee", "died Bombee", "killed Bombee", "died Bombee", "killed Bombee",
                                  "died Bombee"}));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Enemy killed by Quib: Bombee"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Enemy died: Bombee"));
}

TEST_F(NpcTest, AHitIsLoggedAfterTheHealthChangeAndWithoutSoundsWarns) {
  engine::test::LogCapture log;
  Options o;
  o.sfx = false;
  Npc& npc = MakeEnemy(o);
  HitFrom(npc, {0, 0}, 1);
  // 3 - 1 = 2 of a maximum of 3; a line written before the subtraction would read 3/3.
  EXPECT_TRUE(log.Has(LogLevel::Info, "Enemy hit: Bombee, health 2/3"));
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "} Bombee needs a CharacterSfx script attached to it."));
}

// --- identity and the hit box hook ---

TEST_F(NpcTest, TheIdIsTheNameWithoutClones) {
  Options o;
  // Two suffixes, since stripping just one would leave "Frawg(Clone)", which is neither the
  // expected name nor the expected id.
  o.name = "Frawg(Clone)(Clone)";
  Npc& npc = MakeEnemy(o);
  EXPECT_EQ(npc.Name(), "Frawg");
  EXPECT_EQ(npc.npcId(), "Frawg");
  ASSERT_NE(npc.characterSheet(), nullptr);
  // Frawg's maximum is 2 where Bombee's is 3, so the value also tells which record was found.
  EXPECT_EQ(npc.characterSheet()->maxHealth, 2);
  EXPECT_FLOAT_EQ(HealthOf(npc), 2.0f);
}

TEST_F(NpcTest, APooledInstanceInitialisedThreeTimesHearsEachHitOnce) {
  Options o;
  o.pooling = true;
  o.asleep = true;
  Npc& prototype = MakeEnemy(o);
  Npc& npc = FromPool(prototype, {2, 1});
  // The pool has already initialised the instance once; these calls make three. If each had added
  // a listener, the single hit below would take 3 - 3 = 0 and kill it, instead of leaving 2.
  npc.OnInit(nullptr);
  npc.OnInit(nullptr);
  npc.hitBox()->DispatchGotHit(nullptr, 1);
  EXPECT_FLOAT_EQ(HealthOf(npc), 2.0f);
  EXPECT_EQ(m_bus->seen, Strings{"hit Bombee"});
}

TEST_F(NpcTest, WithoutAStatRecordTheEnemyLiesDormantAndTheErrorIsGivenOnce) {
  engine::test::LogCapture log;
  Options o;
  o.name = "Unknown";
  Npc& npc = MakeEnemy(o);
  Step(10);
  // From here on the test tries calls that could look the record up again or bring the enemy to
  // life. A single error at the end shows the failed lookup is not repeated.
  npc.characterSheet();
  npc.ResetNpc();
  HitFrom(npc, {0, 0}, 1);
  npc.StartDeath(false);
  EXPECT_EQ(CountContaining(log, LogLevel::Error, "Unable to find a CharacterSheet for id Unknown"), 1);
  EXPECT_TRUE(npc.completelyDead());
  EXPECT_FALSE(npc.IsEnabled());
  EXPECT_FALSE(npc.hitBox()->isEnabled());
  EXPECT_FALSE(npc.combatIsEnabled());
  EXPECT_TRUE(npc.characterAnimation()->isHidden());
  EXPECT_TRUE(m_bus->seen.empty()) << "it never came alive, so it neither is hit nor dies";
}

// --- life cycle ---

TEST_F(NpcTest, AnAlwaysRespawningEnemyIsBackAfterThreeAndAHalfSecondsOfUnpausedGameTime) {
  engine::test::LogCapture log;
  Options o;
  o.alwaysRespawn = true;
  Npc& npc = MakeEnemy(o);
  Step(2);
  npc.StartDeath(true);
  Step(2);   // the machine's death state ends the death
  ASSERT_TRUE(npc.completelyDead());
  // The delay is measured from the end of the death, once the enemy is completely dead, not from
  // the StartDeath call.
  const float died = GameTime::gameTime();
  // Moves the body away so that the position check after the respawn can tell a return to the
  // spawn point (4, 1) from coming back to life on the spot.
  npc.GetTransform().SetPosition({7, 2, 0});
  EXPECT_TRUE(npc.characterAnimation()->isHidden());

  Wait(1.0f);
  m_manager->Pause(true);
  // If paused time counted, 1 + 4 = 5 seconds would have gone by and the enemy would already be
  // back.
  Step(240);   // four seconds of real time that the game clock does not count
  m_manager->Pause(false);
  EXPECT_TRUE(npc.completelyDead());
  // Waits out what remains up to 3.45 s: with about 1 s already counted, that is roughly 2.45 s
  // more. Stepping frame by frame afterwards finds the respawn moment closely.
  Wait(3.5f - (GameTime::gameTime() - died) - 0.05f);
  EXPECT_TRUE(npc.completelyDead()) << "still short of 3.5 s";
  while (npc.completelyDead() && GameTime::gameTime() < died + 4.0f) Step();
  EXPECT_FALSE(npc.completelyDead());
  // A respawn can only land on a frame, so one and a half frames, 0.025 s, are allowed either way.
  EXPECT_NEAR(GameTime::gameTime() - died, 3.5f, 1.5f / 60.0f);
  EXPECT_EQ(npc.GetTransform().Position(), (engine::Vec3{4, 1, 0}));
  EXPECT_FLOAT_EQ(HealthOf(npc), 3.0f);
  EXPECT_FALSE(npc.characterAnimation()->isHidden());
  EXPECT_TRUE(log.Has(LogLevel::Info, "Enemy respawned: Bombee at (4.00, 1.00)"));
}

TEST_F(NpcTest, OutsideTheGrownRoom) {
  struct Case {
    const char* name;
    bool alwaysRespawn, pooling;
  };
  const Case cases[] = {
      {"always respawning: stays dead, one death effect", true, false},
      {"removed and destroyed with its effects", false, false},
      {"pooled: returned", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture log;
    Options o;
    o.alwaysRespawn = c.alwaysRespawn;
    o.pooling = c.pooling;
    o.asleep = c.pooling;
    Npc* npc = &MakeEnemy(o);
    if (c.pooling) npc = &FromPool(*npc, o.at);
    Step(2);
    m_bus->seen.clear();
    // Taken before the enemy leaves the room: these references read null once their target is
    // destroyed, whereas `npc` may then no longer be dereferenced. The branch for the destroyed
    // enemy therefore asks them alone.
    const engine::Ref<engine::SceneObject> root(npc->Object());
    const engine::Ref<CharacterVFX> fx(*npc->characterVfx());
    npc->GetTransform().SetPosition({25.5f, 1, 0});   // the room ends at x = 20, its margin at 25
    Step();
    EXPECT_TRUE(m_bus->seen.empty()) << "no dying phase: no events";
    if (c.alwaysRespawn) {
      // 300 frames are 5 seconds, well past the 3.5 second respawn delay, so being outside is what
      // keeps it dead. The effect count then shows that the margin test does not replay the death
      // while it stays there.
      Step(300);
      EXPECT_TRUE(npc->completelyDead());
      EXPECT_EQ(DeathEffectPlays(*npc), 1);
      EXPECT_FALSE(log.Has(LogLevel::Info, "Enemy removed: Bombee"));
      // This enemy is never removed by itself, so it is destroyed here to keep it out of the next
      // case.
      engine::DestroyNow(&npc->Object());
    } else if (c.pooling) {
      EXPECT_TRUE(TemplatePool::IsInPool(npc));
      EXPECT_FALSE(npc->Object().IsActiveInHierarchy());
      EXPECT_TRUE(log.Has(LogLevel::Info, "Enemy removed: Bombee"));
    } else {
      EXPECT_EQ(root.Get(), nullptr);
      EXPECT_EQ(fx.Get(), nullptr);
      EXPECT_TRUE(log.Has(LogLevel::Info, "Enemy removed: Bombee"));
    }
  }
}

TEST_F(NpcTest, WithoutAnActiveRoomOrUniverseTheMarginTestIsSkipped) {
  Npc& npc = MakeEnemy({});
  // Far beyond the margin at x = 25, so the enemy would die at the next step if the room were
  // still consulted. First the active room goes, then the object that supplies it.
  npc.GetTransform().SetPosition({100, 1, 0});
  m_room->hasRoom = false;
  Step(5);
  engine::DestroyNow(&m_room->Object());
  Step(5);
  EXPECT_FALSE(npc.completelyDead());
}

// --- activation ---

TEST_F(NpcTest, AWaitingEnemyIsDormantUntilItsExactId) {
  for (const bool alwaysRespawn : {false, true}) {
    SCOPED_TRACE(alwaysRespawn ? "always respawning" : "not respawning");
    engine::test::LogCapture log;
    SpawnParameter& wait = Waiting(true, "Gate1");
    const std::vector<DoodadParameters*> parameters{&wait};
    Options o;
    o.alwaysRespawn = alwaysRespawn;
    Npc& npc = MakeEnemy(o, &parameters);
    // A waiting enemy counts as completely dead, the same condition in which a non-respawning one
    // could be removed. The reference lets the test confirm that it still exists before touching
    // `npc`.
    const engine::Ref<Npc> alive(npc);
    Step(5);
    ASSERT_NE(alive.Get(), nullptr) << "not removed while it waits";
    EXPECT_TRUE(npc.completelyDead());
    EXPECT_FALSE(npc.IsEnabled());
    EXPECT_FALSE(npc.hitBox()->isEnabled());
    EXPECT_FALSE(npc.combatIsEnabled());
    EXPECT_TRUE(npc.characterAnimation()->isHidden());
    EXPECT_EQ(DeathEffectPlays(npc), 0) << "no death effect where it stands";

    RaiseId("gate1");
    Step(2);
    EXPECT_TRUE(npc.completelyDead()) << "ids compare by case";
    // Leaves room for the activation's own entry, so the journal must show exactly one START.
    MachineJournal().clear();
    RaiseId("Gate1");
    Step(2);
    EXPECT_FALSE(npc.completelyDead());
    EXPECT_TRUE(npc.IsEnabled());
    EXPECT_FLOAT_EQ(HealthOf(npc), 3.0f);
    EXPECT_EQ(MachineJournal(), Strings{"START"});
    EXPECT_TRUE(log.Has(LogLevel::Info, "Enemy activated: Bombee"));
    engine::DestroyNow(&npc.Object());
  }
}

TEST_F(NpcTest, AnInstanceReturnedToThePoolIsNotWokenByItsOldId) {
  Options o;
  o.pooling = true;
  o.asleep = true;
  Npc& prototype = MakeEnemy(o);
  SpawnParameter& wait = Waiting(true, "Gate1");
  const std::vector<DoodadParameters*> parameters{&wait};
  Npc& npc = FromPool(prototype, {2, 1}, &parameters);
  // Returned while still waiting: the id raised below finds the instance in the pool, where it
  // must stay disabled and dead.
  TemplatePool::Return(&npc);
  Step();
  RaiseId("Gate1");
  Step(2);
  EXPECT_TRUE(TemplatePool::IsInPool(&npc));
  EXPECT_TRUE(npc.completelyDead());
  EXPECT_FALSE(npc.IsEnabled());
}

TEST_F(NpcTest, APooledInstanceThatWaitedAndIsReusedWithoutWaitingRunsItsFrameStep) {
  Options o;
  o.pooling = true;
  o.asleep = true;
  o.alwaysRespawn = true;
  Npc& prototype = MakeEnemy(o);
  SpawnParameter& wait = Waiting(true, "Gate1");
  const std::vector<DoodadParameters*> parameters{&wait};
  Npc& first = FromPool(prototype, {2, 1}, &parameters);
  TemplatePool::Return(&first);
  Step();
  Npc& npc = FromPool(prototype, {3, 1});
  // The rest is meaningful only if the pool hands back the very instance that waited, with its
  // leftover state.
  ASSERT_EQ(&npc, &first);
  // Waiting had switched the component off. Reuse must switch it on again, or the respawn and the
  // margin test checked below would not run.
  EXPECT_TRUE(npc.IsEnabled());
  Step(2);
  npc.StartDeath(true);
  Step(2);
  ASSERT_TRUE(npc.completelyDead());
  Wait(3.6f);
  EXPECT_FALSE(npc.completelyDead()) << "respawned";

  // With respawning off, leaving the room removes the enemy instead of leaving it dead in place,
  // and a pooled one goes back to its pool.
  npc.m_alwaysRespawn = false;
  npc.GetTransform().SetPosition({-30, 1, 0});
  Step();
  EXPECT_TRUE(TemplatePool::IsInPool(&npc)) << "removed outside the margin";
}

// --- spikes, contact and the evolve glow ---

TEST_F(NpcTest, OneEnemyMadeSpikeyLeavesTheOthersOfItsIdBounceable) {
  Quib& quib = Spawn(1, 0.0f, 0.0f);
  Wait(1.6f);   // past the hero's set-up grace
  Options spiky;
  // Frawg's record is not spikey and has no speed, so both enemies stay where they are put and
  // differ just by the flag set on `a`.
  spiky.name = "Frawg";
  spiky.at = {-6, 0.5f};
  Npc& a = MakeEnemy(spiky);
  Options plain = spiky;
  plain.at = {3.0f, 0.5f};
  Npc& b = MakeEnemy(plain);
  a.SetIsSpikey(true);
  Step(2);
  engine::test::LogCapture log;
  HeroController().SetPosition({3.0f, 1.3f});   // the foot box over b's top
  Step(3);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Quib bounced on Frawg"));
  EXPECT_TRUE(a.isSpikey());
  EXPECT_FALSE(b.isSpikey());
  EXPECT_FALSE(m_stats->GetCharacterSheet("Frawg")->spikey) << "the shared record is never written";
  // The flag set by SetIsSpikey belongs to one life of one instance; anything that must stay
  // spikey through a reset has to set it again.
  a.ResetNpc();
  EXPECT_FALSE(a.hitBox()->isSpikey) << "a reset takes the record's flag again";
  (void)quib;
}

TEST_F(NpcTest, TouchingALiveEnemyHurtsTheHeroAndSaysSo) {
  Spawn(1, 0.0f, 0.0f);
  Wait(1.6f);
  Options o;
  o.name = "Frawg";
  // Within 0.3 of the hero's x, so the two overlap without either having to move.
  o.at = {0.3f, 0.5f};
  MakeEnemy(o);
  engine::test::LogCapture log;
  Step(3);
  // The text stops before the number, so the check does not depend on how much health the hero has
  // left.
  EXPECT_TRUE(log.HasContaining(LogLevel::Info, "Quib hurt by Frawg, health "));
}

TEST_F(NpcTest, TheEvolveGlowIsAddedOnceAndFollowsTheEnemysLife) {
  Options o;
  // Keeps the dead enemy in the scene instead of having it removed, so it can be reset further
  // down.
  o.alwaysRespawn = true;
  Npc& npc = MakeEnemy(o);
  EXPECT_EQ(npc.evolvesQuibMaterialTween(), nullptr);
  npc.SetEvolvesQuib(true);
  EvolvesQuibMaterialTween* glow = npc.evolvesQuibMaterialTween();
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(&glow->Object(), &npc.characterAnimation()->sceneObject());
  EXPECT_TRUE(glow->isOn());
  npc.SetEvolvesQuib(false);
  EXPECT_FALSE(glow->isOn());
  npc.SetEvolvesQuib(true);
  EXPECT_EQ(npc.evolvesQuibMaterialTween(), glow) << "one glow per enemy, kept";
  EXPECT_TRUE(glow->isOn());
  npc.StartDeath(true);
  Step(2);
  EXPECT_FALSE(glow->isOn()) << "hidden once the death has ended";
  npc.ResetNpc();
  // SetEvolvesQuib is not called again: the setting outlives the death, and the reset lights the
  // glow from it.
  EXPECT_TRUE(glow->isOn());
  int glows = 0;
  engine::SceneObject& art = npc.characterAnimation()->sceneObject();
  // The getter returns one pointer and could hide a duplicate, so the art object's components are
  // counted directly.
  for (std::size_t i = 0; i < art.ComponentCount(); ++i) glows += dynamic_cast<EvolvesQuibMaterialTween*>(&art.ComponentAt(i)) != nullptr;
  EXPECT_EQ(glows, 1);
}

}  // namespace
}  // namespace game
