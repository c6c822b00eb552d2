/*
 * Exercises the whole hero: set-up, damage, death and revival, bouncing on enemies, form changes
 * and interaction targets. Hits come in through TakeDamage or through controller contact, and the
 * outcome is read from health, the machine's active state and the jump queued on the movement
 * controller. The save, item and button stubs outlive a single hero, so table-driven tests reset
 * them in each round. Timing matters throughout: a new hero takes no damage for 1.5 s, so tests
 * that hurt him wait with PastSetUpGrace first, and an accepted hit opens another 1.5 s without
 * damage.
 */
#include "hero/quib.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fsm/variable.h"
#include "hero/quib_stats.h"
#include "tests/hero/quib_fixture.h"
#include "tests/support/log_capture.h"
#include "framework/services/generic_mb_service_registration.h"

namespace game {
namespace {

using test::NpcStub;
using test::QuibTest;

TEST_F(QuibTest, SetUpLeavesTheMachineRunningTheHeroOnHisLayerAndNoDamageForItsGrace) {
  m_save->quib = QuibData{1, 3};
  // Init is held back so that the wrong layer can be put in place first. Init is what warns about
  // it and moves the object to layer 20.
  Quib& quib = MakeQuib(1, 3, 0.0f, /*init=*/false);
  quib.Object().SetLayer(0);
  engine::test::LogCapture log;
  quib.Init();
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "Quib should have his character controller on layer 20 instead of layer 0"));
  EXPECT_EQ(quib.Object().Layer(), 20);
  EXPECT_TRUE(Machine().IsEnabled());
  Step();
  EXPECT_EQ(Machine().ActiveStateName(), "Started") << "the second Init restarted the machine and sent START";
  EXPECT_FLOAT_EQ(Health(), 3.0f);
  EXPECT_EQ(quib.animationController(), quib.formControllers()[0].Get());

  // The cast picks the overload that takes a source, since TakeDamage also accepts a position. A
  // null source is allowed and still hurts once the grace is over.
  quib.TakeDamage(static_cast<IDoodad*>(nullptr), 1.0f);
  EXPECT_FLOAT_EQ(Health(), 3.0f) << "no damage in the first 1.5 s";
  PastSetUpGrace();
  quib.TakeDamage(static_cast<IDoodad*>(nullptr), 1.0f);
  EXPECT_FLOAT_EQ(Health(), 2.0f);
}

TEST_F(QuibTest, DamageIsRoutedByItsSourceAndRefusedWhileInvulnerable) {
  struct Case {
    const char* name;
    const char* source;      // "enemy", "plain", "position" (the plain source's), "none"
    // At 60 frames a second 89 frames are 1.48 s and 91 are 1.52 s, one on each side of the 1.5 s
    // of invulnerability.
    int framesAfterHit;      // frames since a first accepted hit; -1 for no first hit
    bool cleared, dying, powerRing;
    float expectedHealth;    // from 5 (level 3)
    bool knockBack;          // "getHit" reached the machine
  };
  // Hits are for 2, so an accepted one takes 5 to 3. The power ring brings that down to 1, but
  // only when the source is an enemy: a plain doodad or a bare position still costs 2. In the rows
  // with an earlier hit the first takes 5 to 3 and a second accepted one 3 to 1. The dying row
  // expects 0 because StartDeath has already emptied the health.
  const Case cases[] = {
      {"enemy", "enemy", -1, false, false, false, 3.0f, true},
      {"enemy with a power ring", "enemy", -1, false, false, true, 4.0f, true},
      {"plain source with a power ring", "plain", -1, false, false, true, 3.0f, true},
      {"no source", "none", -1, false, false, false, 3.0f, true},
      {"a position with a power ring", "position", -1, false, false, true, 3.0f, true},
      {"1.49 s after a hit", "plain", 89, false, false, false, 3.0f, false},
      {"1.51 s after a hit", "plain", 91, false, false, false, 1.0f, true},
      {"a position 1.49 s after a hit", "position", 89, false, false, false, 3.0f, false},
      {"a position 1.51 s after a hit", "position", 91, false, false, false, 1.0f, true},
      {"level cleared", "plain", -1, true, false, false, 5.0f, false},
      {"dying", "plain", -1, false, true, false, 0.0f, false},
  };
  std::vector<engine::SceneObject*> leftovers;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (engine::SceneObject* o : leftovers) engine::Destroy(o);
    leftovers.clear();
    // Lets the destruction of the last round's objects finish before a new hero, enemy and
    // statistics object are made.
    Step();
    m_items->items.clear();
    if (c.powerRing) m_items->items["PowerRing"] = 1;
    Quib& quib = MakeQuib(3, 3, 0.0f);
    // Three units away from the hero, so the enemy cannot touch him and add a contact hit to the
    // one under test.
    NpcStub& enemy = MakeEnemy({3.0f, 0.5f});
    test::LevelStatisticsStub& statistics = MakeStatistics();
    engine::SceneObject& plain = engine::SceneObject::Create("Source");
    Doodad& plainSource = plain.AddComponent<test::PlainDoodad>();
    plain.GetTransform().SetPosition({-2, 0.5f, 0});
    leftovers = {&quib.Object(), &enemy.Object(), &statistics.Object(), &plain};
    PastSetUpGrace();
    ASSERT_FLOAT_EQ(Health(), 5.0f);
    IDoodad* source = std::string(c.source) == "enemy" ? static_cast<IDoodad*>(&enemy)
                      : std::string(c.source) == "plain" ? static_cast<IDoodad*>(&plainSource)
                                                         : nullptr;
    // Both "position" and "none" leave the source null. This flag is what separates them, by
    // choosing the overload that takes a point.
    const bool byPosition = std::string(c.source) == "position";
    auto hit = [&] {
      if (byPosition) quib.TakeDamage(plain.GetTransform().Position(), 2.0f);
      else quib.TakeDamage(source, 2.0f);
    };
    if (c.framesAfterHit >= 0) {
      hit();
      ASSERT_FLOAT_EQ(Health(), 3.0f);
      Step();
      // The first hit has put the machine in "Hit". It must leave that state, or a second
      // knock-back could not be told from the first. The Step above already used one frame, hence
      // framesAfterHit - 1 in the next line.
      Machine().SendEvent("forceIdle");
      Step(c.framesAfterHit - 1);
    } else {
      statistics.cleared = c.cleared;
      if (c.dying) quib.StartDeath();
      Step();
    }
    const std::string before = Machine().ActiveStateName();
    hit();
    Step();
    EXPECT_FLOAT_EQ(Health(), c.expectedHealth);
    // Counts only a fresh entry into "Hit", so a state left over from before the second hit does
    // not pass for a knock-back.
    EXPECT_EQ(Machine().ActiveStateName() == "Hit" && before != "Hit", c.knockBack);
    if (c.knockBack) {
      const engine::Vec3 v = Machine().FindVariable("quibVelocity")->Get<engine::Vec3>();
      const engine::Vec3 hero = quib.GetTransform().Position();
      // The push is the hero's position minus the source's, not normalised. An enemy at x = 3
      // pushes a hero at 0 by -3, and the plain source at -2 pushes him by +2. Without a source
      // the hero's own position is used, which makes the push zero.
      const engine::Vec3 from = std::string(c.source) == "enemy" ? enemy.GetTransform().Position()
                                : std::string(c.source) == "plain" || byPosition ? plain.GetTransform().Position()
                                                                                 : hero;
      EXPECT_NEAR(v.x, hero.x - from.x, 1e-4f);
      EXPECT_NEAR(v.y, hero.y - from.y, 1e-4f);
    }
  }
}

TEST_F(QuibTest, ALethalHitUsesAnAutoPotionOrDies) {
  struct Case {
    const char* name;
    int potions;
    bool refused;
    bool dies;
    int potionsLeft;
  };
  // A hit of 3 equals the first form's full health and is just lethal. An accepted potion is used
  // up and brings health back to 3. A refused one stays in the inventory, is reported with a
  // warning, and the hero dies as if he had none.
  const Case cases[] = {
      {"no potion", 0, false, true, 0},
      {"a potion", 1, false, false, 0},
      {"a potion refused in town", 1, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pointer is null in the first round and afterwards refers to the last round's hero, who
    // has to go before the next is made.
    if (m_quib != nullptr) engine::Destroy(&m_quib->Object());
    Step();
    m_items->items["AutoPotion"] = c.potions;
    m_items->refusePotion = c.refused;
    Quib& quib = MakeQuib(1, 3);
    PastSetUpGrace();
    engine::test::LogCapture log;
    quib.TakeDamage(static_cast<IDoodad*>(nullptr), 3.0f);
    Step();
    EXPECT_EQ(quib.isDying(), c.dies);
    EXPECT_FLOAT_EQ(Health(), c.dies ? 0.0f : 3.0f);
    EXPECT_EQ(m_items->GetQuantity("AutoPotion"), c.potionsLeft);
    EXPECT_EQ(Machine().ActiveStateName() == "Dead", c.dies);
    if (c.refused) {
      EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "Not in town."));
    }
  }
}

/// The hero (form 1, 0.8 x 1) hanging in the air above an enemy whose top is at y = 1, or standing beside it.
class QuibBounceTest : public QuibTest {
protected:
  void SetUp() override {
    QuibTest::SetUp();
    MakeQuib(1, 3);
    PastSetUpGrace();
    // The enemy's centre at x = 0.3 lies within the hero's width, -0.4 to 0.4 around x = 0. The
    // tests therefore move him out of reach with Away before they set up a contact.
    m_enemy = &MakeEnemy({0.3f, 0.5f});
  }
  void Airborne() {
    HeroController().SetPosition({0.0f, 1.3f});   // foot box 0.8 .. 1.13 over the enemy's top at 1.0
    Step(2);   // at least one physics step, which reports the contact
  }
  /// Out of the enemy's reach, long enough for its immunity and the hero's invulnerability to end.
  void Away() {
    HeroController().SetPosition({10.0f, 1.3f});
    Step(2);
    // 0.3 s outlasts the enemy's 0.25 s of immunity, and 100 frames, about 1.67 s, outlast the
    // hero's 1.5 s of invulnerability.
    Wait(0.3f);
    Step(100);
  }
  // Hands the contact straight to the hero, without moving him or waiting for a physics step, so a
  // test can choose the exact moment.
  void Touch() { m_quib->HandleControllerHit(*m_enemy->controller); }

  NpcStub* m_enemy = nullptr;
};

TEST_F(QuibBounceTest, ABounceNeedsTheFootBoxOverABounceableLiveEnemyInTheAir) {
  struct Case {
    const char* name;
    bool airborne, spiky, bounceable, dying, combat;
    bool bounced;        // the enemy took 1 and the hero jumps
    bool heroHurt;
  };
  // A contact that does not bounce hurts the hero for 1, unless the enemy is dying or has combat
  // disabled. Spikes rule out the bounce even on an enemy that is marked bounceable.
  const Case cases[] = {
      {"airborne foot box over it", true, false, true, false, true, true, false},
      {"standing on ground", false, false, true, false, true, false, true},
      {"spiky", true, true, true, false, true, false, true},
      {"not bounceable", true, false, false, false, true, false, true},
      {"dying", true, false, true, true, true, false, false},
      {"combat disabled, on ground", false, false, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same hero serves all rows, so health lost in one row has to be restored before the next
    // is measured.
    m_quib->healthController()->Init(3.0f);
    m_enemy->taken.clear();
    m_enemy->sheet.spikey = c.spiky;
    m_enemy->bounceable = c.bounceable;
    m_enemy->dying = c.dying;
    m_enemy->combat = c.combat;
    Away();
    // Reset only after Away, so a true below comes from this row's contact and not from an earlier
    // bounce.
    m_quib->quibMovementController()->customJumpHeightQueued = false;
    // Moving into the enemy is the contact: the controllers report it in the next physics step.
    HeroController().SetPosition({0.0f, c.airborne ? 1.3f : 0.5225f});
    Step(2);
    EXPECT_EQ(m_enemy->taken.size(), c.bounced ? 1u : 0u);
    EXPECT_EQ(m_quib->quibMovementController()->customJumpHeightQueued, c.bounced);
    if (c.bounced) {
      EXPECT_FLOAT_EQ(m_quib->quibMovementController()->customNextJumpHeight, Quib::NORMAL_BOUNCE);
    }
    EXPECT_FLOAT_EQ(Health(), c.heroHurt ? 2.0f : 3.0f);
  }
}

TEST_F(QuibBounceTest, AnEnemyStillSpawningCanBeBouncedOnButNeverHurts) {
  struct Case {
    const char* name;
    bool airborne;
    bool bounced;
  };
  // The walking row is the contact that costs 1 health in the test above. While the enemy is
  // spawning, health stays at 3 in both rows.
  const Case cases[] = {{"landing on it", true, true}, {"walking into it", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_quib->healthController()->Init(3.0f);
    m_enemy->taken.clear();
    Away();
    m_enemy->movement->isSpawning = true;
    m_quib->quibMovementController()->customJumpHeightQueued = false;
    HeroController().SetPosition({0.0f, c.airborne ? 1.3f : 0.5225f});
    Step(2);
    EXPECT_EQ(m_enemy->taken.size(), c.bounced ? 1u : 0u);
    EXPECT_EQ(m_quib->quibMovementController()->customJumpHeightQueued, c.bounced);
    EXPECT_FLOAT_EQ(Health(), 3.0f);
  }
}

TEST_F(QuibBounceTest, OneEnemyBouncesTheHeroAtMostOncePerQuarterSecond) {
  Away();
  Airborne();   // the contact bounces
  ASSERT_EQ(m_enemy->taken.size(), 1u);
  Wait(0.2f);
  Touch();
  EXPECT_EQ(m_enemy->taken.size(), 1u) << "0.2 s later: still immune";
  // The total is now 0.3 s since the bounce but only 0.1 s since the refused touch. The second
  // bounce shows that a refused touch does not start the quarter second again.
  Wait(0.1f);
  Touch();
  EXPECT_EQ(m_enemy->taken.size(), 2u) << "0.3 s after the first: bounces again";

  NpcStub& other = MakeEnemy({-0.3f, 0.5f});
  Step(2);
  EXPECT_EQ(other.taken.size(), 1u) << "another enemy is not covered by the first one's immunity";
}

TEST_F(QuibBounceTest, JumpHeldOrPressedLateGivesTheSilentSuperBounce) {
  struct Case {
    const char* name;
    int level;
    bool holdAtContact, run;
    float pressAfter;   // seconds after the contact; < 0 never
    float height;
    bool silent;
  };
  // A plain bounce queues a height of 1.5. With jump held it becomes 5.25 in the first form and
  // 4.25 in the second, and running sideways adds 0.5. A press 0.15 s after the contact still
  // raises the queued 1.5 to 5.25, while one at 0.25 s comes too late and leaves it.
  const Case cases[] = {
      {"plain bounce", 1, false, false, -1.0f, 1.5f, false},
      {"held, first form", 1, true, false, -1.0f, 5.25f, true},
      {"held while running sideways", 1, true, true, -1.0f, 5.75f, true},
      {"held, second form", 2, true, false, -1.0f, 4.25f, true},
      {"pressed 0.15 s late", 1, false, false, 0.15f, 5.25f, true},
      {"pressed 0.25 s late", 1, false, false, 0.25f, 1.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stats read their level from the save, so this changes the form's bounce height without a
    // LevelUp and its fit check.
    m_save->quib.level = c.level;
    m_buttons->held = 0;
    QuibMovementController& movement = *m_quib->quibMovementController();
    Away();
    // Cleared before the contact, because a silent bounce in an earlier row would otherwise leave
    // the flag set for the plain one.
    movement.disableNextJumpSfx = false;
    if (c.holdAtContact) m_buttons->Hold(ButtonCode::Jump);
    if (c.run) {
      m_buttons->Hold(ButtonCode::Run);
      m_buttons->Hold(ButtonCode::Right);
    }
    // Gives the buttons two frames of being down before the contact, so jump counts as held and
    // not as pressed at that moment.
    Step(2);
    Airborne();
    if (c.pressAfter >= 0.0f) {
      Wait(c.pressAfter);
      m_buttons->Hold(ButtonCode::Jump);
      Step(2);
    }
    EXPECT_FLOAT_EQ(movement.customNextJumpHeight, c.height);
    EXPECT_EQ(movement.disableNextJumpSfx, c.silent);
    if (c.silent) {
      EXPECT_FALSE(movement.overrideJumpPress);
    }
    m_buttons->held = 0;
    Step(2);
  }
}

TEST_F(QuibTest, TheEvolveSoundPlaysOnlyWhenTheFormIndexRises) {
  Quib& quib = MakeQuib(1, 3, 0.0f, false);
  // Assigned before Init, so the check for zero voices also covers the choice of the first form
  // during set-up.
  quib.m_evolveSfx = MakeClip(0.01f, "evolve");
  quib.Init();
  auto evolveVoices = [&] {
    int n = 0;
    for (const engine::Voice& v : engine::Audio::Voices()) n += v.clip == quib.m_evolveSfx;
    return n;
  };
  EXPECT_EQ(evolveVoices(), 0) << "set-up in form 1";
  // This local type hides the fixture's Step function inside the test, which is why the loop has
  // to write this->Step.
  struct Step {
    const char* name;
    bool up;
    int level;
    int voices;
  };
  const Step steps[] = {{"1 to 2", true, 2, 1}, {"2 to 3", true, 3, 1}, {"3 to 2", false, 2, 0}, {"2 to 1", false, 1, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // 30 frames are half a second, far longer than the 0.01 s clip. Without the pause a voice from
    // the last change would be counted again.
    this->Step(30);   // the last one-shot has ended
    ASSERT_EQ(evolveVoices(), 0);
    if (s.up) quib.stats()->LevelUp();
    else quib.stats()->LevelDown();
    EXPECT_EQ(quib.level(), s.level);
    EXPECT_EQ(evolveVoices(), s.voices);
    EXPECT_EQ(quib.animationController(), quib.formControllers()[std::size_t(s.level - 1)].Get());
  }
}

TEST_F(QuibTest, FormsSizeTheControllerFootBoxAndArtOffsetAndOnlyOneStaysActive) {
  Quib& quib = MakeQuib(1, 3);
  // One foot box is shared by all the forms, as each form's controller is pointed at it below.
  // Whichever form is chosen then resizes this same box.
  engine::SceneObject& feet = engine::SceneObject::Create("Feet", &quib.Object());
  engine::BoxCollider& feetBox = feet.AddComponent<engine::BoxCollider>();
  for (const engine::Ref<QuibAnimationController>& form : quib.formControllers())
    form.Get()->m_feetCollider = engine::Ref<engine::BoxCollider>(feetBox);

  m_save->quib.level = 3;
  quib.UpdateCharacterStats();
  EXPECT_NEAR(HeroController().width(), 1.2f, 1e-5f);
  EXPECT_NEAR(HeroController().height(), 2.0f, 1e-5f);
  EXPECT_NEAR(feetBox.Size().x, 1.2f, 1e-5f);
  // The foot box is 0.33 of the form's height: 0.33 * 2.0 = 0.66. Its centre is half of that above
  // the controller's bottom, -1.0 + 0.33 = -0.67, so both bottoms meet. The art offset of -1.0 is
  // the same half height downwards.
  EXPECT_NEAR(feetBox.Size().y, 0.66f, 1e-5f);
  EXPECT_NEAR(feetBox.Center().y, -0.67f, 1e-5f);
  EXPECT_NEAR(quib.offset()->GetTransform().LocalPosition().y, -1.0f, 1e-5f);

  // Two switches in one frame: the last one chosen is the only one left on.
  m_save->quib.level = 1;
  quib.UpdateCharacterStats();
  m_save->quib.level = 2;
  quib.UpdateCharacterStats();
  Step();
  int enabled = 0;
  // Counting over the whole list catches a form that was left on by mistake, which a look at the
  // chosen one alone would miss.
  for (const engine::Ref<QuibAnimationController>& form : quib.formControllers()) enabled += form.Get()->IsEnabled();
  EXPECT_EQ(enabled, 1);
  EXPECT_TRUE(quib.formControllers()[1].Get()->IsEnabled());
  EXPECT_EQ(quib.hitBox(), quib.formControllers()[1].Get()->hitBox());
  EXPECT_NEAR(HeroController().height(), 1.5f, 1e-5f);
}

TEST_F(QuibTest, HeartPiecesRaiseTheMaximumAndHealToFull) {
  Quib& quib = MakeQuib(1, 3);
  PastSetUpGrace();
  quib.TakeDamage(static_cast<IDoodad*>(nullptr), 2.0f);
  ASSERT_FLOAT_EQ(Health(), 1.0f);
  // The count is in place before the event is raised, because the new maximum comes from it: 3 for
  // the first form plus 2 pieces. Health goes from 1 to 5, a full heal and not just the 2 points
  // gained.
  m_items->items["heartPiece"] = 2;
  engine::test::LogCapture log;
  EventBus::instance().Raise(InventoryEvent("heartPiece", 1, 2, false));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, "Quib is setting max health to 5"));
  EXPECT_FLOAT_EQ(quib.healthController()->maxHealth(), 5.0f);
  EXPECT_FLOAT_EQ(Health(), 5.0f);
}

TEST_F(QuibTest, AnInteractionTargetIsClearedOnlyByItself) {
  Quib& quib = MakeQuib(1, 3);
  InteractiveDoodad& a = engine::SceneObject::Create("A").AddComponent<InteractiveDoodad>();
  InteractiveDoodad& b = engine::SceneObject::Create("B").AddComponent<InteractiveDoodad>();
  quib.SetCanInteract(&a, true);
  // Withdrawing a target that is not the current one must leave the current one alone. Otherwise
  // leaving B's reach while standing at A would take A away from the hero.
  quib.SetCanInteract(&b, false);
  EXPECT_EQ(quib.canInteract(), &a);
  quib.SetCanInteract(&a, false);
  EXPECT_EQ(quib.canInteract(), nullptr);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(QuibTest, RevivalReturnsToTheCheckpointStepByStepOrGoesHome) {
  struct Case {
    const char* name;
    bool statistics;
    std::optional<QuibCheckpointSnapshot> snapshot;
    bool gameData;        // the level table knows the save's level
    float ceiling;        // gap above the floor; 0 for none
    engine::Vec2 position;
    int level;
    bool homeError;
  };
  // The sources are tried in order: the checkpoint's position and form, then the level's start
  // position, then the place where the hero was set up. The last row expects that place, x = 1
  // with the third form's half height of 1 plus the 0.0225 gap, and it is the one row that logs an
  // error.
  const Case cases[] = {
      {"checkpoint in form 2, now form 3", true, QuibCheckpointSnapshot{{4.0f, 1.0f}, 2, 3}, false, 0.0f, {4.0f, 1.0f}, 2, false},
      {"checkpoint in form 1, now form 3", true, QuibCheckpointSnapshot{{4.0f, 1.0f}, 1, 3}, false, 0.0f, {4.0f, 1.0f}, 1, false},
      {"no checkpoint, level start known", true, std::nullopt, true, 0.0f, {-3.0f, 2.0f}, 3, false},
      {"no statistics, level start known", false, std::nullopt, true, 0.0f, {-3.0f, 2.0f}, 3, false},
      {"no record of the level", false, std::nullopt, false, 0.0f, {1.0f, 1.0225f}, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* statisticsObject = nullptr;
    if (c.statistics) {
      test::LevelStatisticsStub& s = MakeStatistics();
      s.snapshot = c.snapshot;
      statisticsObject = &s.Object();
    }
    engine::SceneObject* dataObject = nullptr;
    if (c.gameData) {
      dataObject = &engine::SceneObject::Create("GameData", &ServiceLocator::Get()->Object());
      test::GameDataStub& data = dataObject->AddComponent<test::GameDataStub>();
      data.start = engine::Vec2{-3.0f, 2.0f};
      // Registered before the hero is made and taken out again at the end of the round, so the
      // last row really finds no record of the level.
      ServiceLocator::Get()->RegisterService<IGameDataService>(
          dataObject->AddComponent<GenericMBServiceRegistration<IGameDataService>>());
    }
    m_save->level.currentLevelId = "Forest 1-1";
    Quib& quib = MakeQuib(3, 3, 1.0f);
    PastSetUpGrace();
    // 10 is more than the third form's 5 health, so the hit is lethal however the rows differ.
    quib.TakeDamage(static_cast<IDoodad*>(nullptr), 10.0f);
    ASSERT_TRUE(quib.isDying());
    engine::test::LogCapture log;
    // Called by hand to end the death at once. Revival happens here, and the Step after it lets
    // the machine reach "Idle".
    quib.DeathComplete();
    Step();
    EXPECT_FALSE(quib.isDying());
    EXPECT_EQ(quib.level(), c.level);
    EXPECT_NEAR(quib.GetTransform().Position().x, c.position.x, 1e-4f);
    EXPECT_NEAR(quib.GetTransform().Position().y, c.position.y, 1e-4f);
    EXPECT_FLOAT_EQ(Health(), float(m_quib->stats()->maxHealth()));
    EXPECT_EQ(quib.animationController(), quib.formControllers()[std::size_t(c.level - 1)].Get());
    // Compared with the expected flag and not just checked for presence, so the other rows also
    // prove that the error stays away.
    EXPECT_EQ(log.HasContaining(engine::LogLevel::Error, "no start position for the level 'Forest 1-1'"), c.homeError);
    EXPECT_EQ(Machine().ActiveStateName(), "Idle");

    // 1.5 s of invulnerability after revival.
    Step(85);
    quib.TakeDamage(static_cast<IDoodad*>(nullptr), 1.0f);
    EXPECT_FLOAT_EQ(Health(), float(m_quib->stats()->maxHealth()));
    // The hit above came 86 frames after revival, about 1.43 s, and was refused. Ten more make 96
    // frames, 1.6 s, so the next one counts.
    Step(10);
    quib.TakeDamage(static_cast<IDoodad*>(nullptr), 1.0f);
    EXPECT_FLOAT_EQ(Health(), float(m_quib->stats()->maxHealth()) - 1.0f);

    engine::Destroy(&quib.Object());
    if (statisticsObject != nullptr) engine::Destroy(statisticsObject);
    if (dataObject != nullptr) {
      // The service is withdrawn before its object is destroyed, so the locator does not keep an
      // entry for an object that is gone.
      ServiceLocator::Get()->UnregisterService<IGameDataService>();
      engine::Destroy(dataObject);
    }
    Step();
  }
}

TEST_F(QuibTest, ACheckpointLevelThatNoLongerFitsIsNotForced) {
  // The first form is 1.0 high and fits under 1.2, but the second needs more than 1.5. The
  // checkpoint asks for level 3, and since revival climbs through LevelUp with its fit check, the
  // hero stays at level 1.
  Ceiling(1.2f);   // room for form 1 only
  test::LevelStatisticsStub& statistics = MakeStatistics();
  statistics.snapshot = QuibCheckpointSnapshot{{0.0f, 0.5225f}, 3, 3};
  Quib& quib = MakeQuib(1, 3);
  PastSetUpGrace();
  quib.StartDeath();
  quib.DeathComplete();
  EXPECT_EQ(quib.level(), 1) << "both LevelUp steps were tried and refused";
}

TEST_F(QuibTest, TheLevelStatisticsAreKeptAndADestroyedOneIsLookedForAgain) {
  Quib& quib = MakeQuib(3, 3);
  PastSetUpGrace();
  struct Phase {
    const char* name;
    enum { None, Cleared, Running } statistics;   // what the scene holds now
    float healthAfterAHit;
  };
  // Each step replaces the statistics object (if any) and then hits the hero for 1.
  const Phase phases[] = {
      {"no statistics yet", Phase::None, 4.0f},
      {"a cleared level appears", Phase::Cleared, 4.0f},
      {"a new level's statistics replace it", Phase::Running, 3.0f},
      {"gone again", Phase::None, 2.0f},
  };
  engine::SceneObject* current = nullptr;
  for (const Phase& s : phases) {
    SCOPED_TRACE(s.name);
    if (current != nullptr) engine::Destroy(current);
    current = nullptr;
    // Lets the old object disappear before a new one is made, so the hero's lookup cannot find the
    // one on its way out.
    Step();
    if (s.statistics != Phase::None) {
      test::LevelStatisticsStub& statistics = MakeStatistics();
      statistics.cleared = s.statistics == Phase::Cleared;
      current = &statistics.Object();
    }
    Wait(1.6f);   // past the last hit's invulnerability
    quib.TakeDamage(static_cast<IDoodad*>(nullptr), 1.0f);
    EXPECT_FLOAT_EQ(Health(), s.healthAfterAHit);
  }
}

}  // namespace
}  // namespace game
