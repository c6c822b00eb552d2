// The shipped smash and devolution blocks, taken from the pool as their placements take them, in a row
// of four unit blocks 1 unit apart above the shipped hero's floor: which hits break them for which hero,
// how the chain spreads, and what a pause and a reuse do to it.
#include "objects/breakables/smash_block.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/combat/slam_detector.h"
#include "core/projectiles/projectile.h"
#include "engine/core/data/instantiate.h"
#include "engine/physics/box_collider.h"
#include "tests/objects/breakables/breakables_fixture.h"

namespace game {
namespace {

// Checks which hits break smash and devolution blocks, how a break spreads to neighbours, and what
// pausing and pooling do to it. Blocks are taken from the pool by Block or Row, struck by Punch,
// Shot damage or Slam, and counted as broken once inactive. Times are read from the game clock
// with one frame of tolerance. Blocks still standing after a table case go back to the pool, so
// the next case starts with a clear row.
constexpr float FRAME = float(engine::test::FRAME);
constexpr const char* PLAIN = "templates/objects/smash_block.json";
constexpr const char* DEVO = "templates/objects/devo_block.json";

class SmashBlockTest : public test::BreakablesTest {
protected:
  /// A block of the shipped template `path` from the pool at (x, 3), initialised as its placement does.
  SmashBlock& Block(const char* path, float x, bool projectileOnly = false, bool infinite = false) {
    // Goes to the template through the resource cache and asks the pool for a copy, so blocks here
    // are pooled objects and not plain instances.
    const engine::AssetRef<engine::TemplateAsset> asset =
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(path);
    EXPECT_TRUE(asset) << path;
    auto* block = dynamic_cast<SmashBlock*>(
        TemplatePool::Get(asset->Root()->GetComponent<SmashBlock>(), engine::Vec3{x, 3.0f, 0.0f}));
    EXPECT_NE(block, nullptr) << path;
    // Both flags are written on each take, before OnInit, because the pool may hand out a block
    // that an earlier case used with other settings.
    block->m_smashOnlyOnQuibProjectile = projectileOnly;
    block->m_infiniteChain = infinite;
    block->OnInit(nullptr);
    return *block;
  }

  /// Four blocks at x = 3, 4, 5, 6, of the kinds given.
  std::array<SmashBlock*, 4> Row(std::array<const char*, 4> kinds, bool infinite = false) {
    std::array<SmashBlock*, 4> row{};
    for (std::size_t i = 0; i < 4; ++i) row[i] = &Block(kinds[i], 3.0f + float(i), false, infinite);
    return row;
  }

  // A broken block is switched off rather than destroyed, so its pointer stays good and its
  // attacker can still be read.
  static bool Gone(const SmashBlock& block) { return !block.Object().IsActiveInHierarchy(); }

  int HitSounds() {
    const auto it = m_audio->played.find("SmashBlockHit");
    return it != m_audio->played.end() ? it->second : 0;
  }

  /// Steps `seconds` of game time, noting when each block of `row` went (-1: still there).
  std::array<float, 4> GoneTimes(const std::array<SmashBlock*, 4>& row, float since, float seconds) {
    // A time is stored once, while its slot is still negative, so later frames do not overwrite
    // the moment the block went.
    std::array<float, 4> at{-1, -1, -1, -1};
    auto note = [&] {
      for (std::size_t i = 0; i < 4; ++i)
        if (at[i] < 0 && Gone(*row[i])) at[i] = GameTime::gameTime() - since;
    };
    // Catches blocks that went during the punch itself, before any step; that is how the struck
    // block gets a time of 0.
    note();
    // The loop ends by the game clock, so call this only while that clock runs; with it stopped,
    // the end would not be reached.
    const float until = GameTime::gameTime() + seconds;
    while (GameTime::gameTime() < until) {
      Step();
      note();
    }
    return at;
  }

  /// A shot of the shipped stone-shot template fired by `shooter`.
  Projectile& Shot(IDoodad* shooter) {
    // The shot only has to exist as the source named in the damage, so it is put at (-8, 8), far
    // from the blocks at x 3 and beyond.
    Projectile* shot = FromTemplate<Projectile>("templates/objects/stone_shot.json", {-8, 8, 0});
    shot->Init(shooter, {0, 0});
    return *shot;
  }

  /// A slam of `radius` at the block, as a blast or an explosion sets it, credited to `attacker`.
  void Slam(SmashBlock& block, IDoodad* attacker, bool destroySmashBlocks) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Slam");
    o.GetTransform().SetPosition(block.GetTransform().Position());
    SlamDetector& slam = o.AddComponent<SlamDetector>();
    // Centred on a block at x 3 this covers x 2.4 to 3.6, reaching the whole width of the block
    // but neither the hero at x -8 nor the enemy at (8, 8).
    slam.m_radius = 0.6f;
    slam.m_destroySmashBlocks = destroySmashBlocks;
    m_engine.WakeTree(o);
    // The slam is set up asleep, then woken, and strikes only on this call.
    slam.Attack(attacker);
  }
};

TEST_F(SmashBlockTest, TheRightHitsBreakABlockForTheRightHero) {
  enum class Hit { Punch, QuibShot, EnemyShot, EnemyPunch, QuibBlast, EnemyExplosion };
  struct Case {
    const char* what;
    const char* kind;
    bool projectileOnly;
    int level;    // the shipped third form has "blockBreaker"; the first has not
    int gloves;
    Hit hit;
    bool breaks;
  };
  // Read the cases in groups. A plain block yields to the hero's punch if he has the third form or
  // the gloves. A projectile-only block refuses the third form's ungloved punch but takes a bare
  // hero's shot. A devolution block also yields to the hero's blast, under the same condition of
  // form or gloves unless it is projectile-only. An enemy's explosion breaks a block even when the
  // hero is bare.
  const Case cases[] = {
      {"a bare punch", PLAIN, false, 1, 0, Hit::Punch, false},
      {"the Bruiser's punch", PLAIN, false, 3, 0, Hit::Punch, true},
      {"a punch with the gloves", PLAIN, false, 1, 1, Hit::Punch, true},
      {"the hero's shot without the ability", PLAIN, false, 1, 0, Hit::QuibShot, false},
      {"the Bruiser's shot", PLAIN, false, 3, 0, Hit::QuibShot, true},
      {"an enemy's shot at the Bruiser's block", PLAIN, false, 3, 1, Hit::EnemyShot, false},
      {"an enemy's strike", PLAIN, false, 3, 1, Hit::EnemyPunch, false},
      {"the hero's blast on a plain block", PLAIN, false, 3, 1, Hit::QuibBlast, false},
      {"an enemy's explosion, the hero bare", PLAIN, false, 1, 0, Hit::EnemyExplosion, true},
      {"the Bruiser's punch on a projectile-only block", PLAIN, true, 3, 0, Hit::Punch, false},
      {"a gloved punch on a projectile-only block", PLAIN, true, 1, 1, Hit::Punch, true},
      {"the bare hero's shot on a projectile-only block", PLAIN, true, 1, 0, Hit::QuibShot, true},
      {"the bare hero's blast on a devolution block", DEVO, false, 1, 0, Hit::QuibBlast, false},
      {"the Bruiser's blast on a devolution block", DEVO, false, 3, 0, Hit::QuibBlast, true},
      {"a gloved blast on a devolution block", DEVO, false, 1, 1, Hit::QuibBlast, true},
      {"an enemy's devolution-only explosion, the hero bare", DEVO, false, 1, 0, Hit::EnemyExplosion, true},
      {"the Bruiser's punch on a devolution block", DEVO, false, 3, 0, Hit::Punch, true},
      {"the bare hero's blast on a projectile-only devolution block", DEVO, true, 1, 0, Hit::QuibBlast, true},
  };
  // No case has level 0, so the first one always makes a hero; after that he is rebuilt only when
  // the level changes.
  int level = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.level != level) Hero(c.level, c.gloves);
    level = c.level;
    // Written for each case, since a hero kept from the case before still has that case's gloves.
    m_items->items[std::string(ItemIds::HEAVY_GLOVES)] = c.gloves;
    SmashBlock& block = Block(c.kind, 3, c.projectileOnly);
    test::NpcStub& enemy = MakeEnemy({8, 8});
    // Sounds add up over the whole table, so each case compares against its own start.
    const int sounds = HitSounds();
    switch (c.hit) {
      case Hit::Punch: Punch(block); break;
      case Hit::QuibShot:
        // The damage names the shot, not the hero, so the block has to find out from the shot who
        // fired it. An enemy's shot takes the same path and must fail.
        block.hitBox()->TakeDamage(DamageData(&Shot(m_quib), DamageData::Method::Projectile, 1));
        break;
      case Hit::EnemyShot:
        block.hitBox()->TakeDamage(DamageData(&Shot(&enemy), DamageData::Method::Projectile, 1));
        break;
      case Hit::EnemyPunch: block.hitBox()->TakeDamage(DamageData(&enemy, DamageData::Method::Normal, 1)); break;
      case Hit::QuibBlast: Slam(block, m_quib, false); break;
      // This compares pointers, not text, which works because the table's entries are copies of
      // PLAIN and DEVO. A plain block is hit with the destroy flag set; a devolution block must
      // break without it.
      case Hit::EnemyExplosion: Slam(block, &enemy, c.kind == PLAIN); break;
    }
    EXPECT_EQ(Gone(block), c.breaks);
    EXPECT_EQ(HitSounds() - sounds, c.breaks ? 1 : 0) << "the hit sound plays exactly when a smash starts";
    if (c.breaks) {
      // The block remembers who broke it: the hero for his punches, shots and blasts, and someone
      // else for an enemy's explosion.
      EXPECT_EQ(dynamic_cast<IQuib*>(block.attacker()) != nullptr, c.hit != Hit::EnemyExplosion);
    }
    // Only a block that is still standing is returned; a broken one has already been switched off.
    if (!Gone(block)) TemplatePool::Return(&block);
    engine::DestroyNow(&enemy.Object());
  }
}

TEST_F(SmashBlockTest, AChainTakesSameKindNeighboursOneRingPerChainTime) {
  struct Case {
    const char* what;
    std::array<const char*, 4> kinds;
    bool infinite;
    std::array<float, 4> goneAt;   // after the punch on the second block; -1: stays
  };
  // The punch lands on index 1 at time 0. Indices 0 and 2 follow one chain time later, at 0.2 s.
  // Index 3 is two rings away: an infinite chain reaches it at 0.4 s, a normal one stops before
  // it. In the mixed rows the chain ends where the kind changes, so both outer blocks stay.
  const Case cases[] = {
      {"plain blocks: the two beside it, not the fourth", {PLAIN, PLAIN, PLAIN, PLAIN}, false, {0.2f, 0.0f, 0.2f, -1}},
      {"an infinite chain: all four, ring by ring", {PLAIN, PLAIN, PLAIN, PLAIN}, true, {0.2f, 0.0f, 0.2f, 0.4f}},
      {"devolution blocks never chain into plain ones", {PLAIN, DEVO, DEVO, PLAIN}, true, {-1, 0.0f, 0.2f, -1}},
      {"nor plain ones into devolution blocks", {DEVO, PLAIN, PLAIN, DEVO}, true, {-1, 0.0f, 0.2f, -1}},
  };
  // The third form breaks both kinds with a bare punch, so the same strike starts each chain.
  Hero(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::array<SmashBlock*, 4> row = Row(c.kinds, c.infinite);
    const float punched = GameTime::gameTime();
    Punch(*row[1]);
    // A full second is well past the last expected break at 0.4 s, so a block that should stay has
    // time to prove otherwise.
    const std::array<float, 4> at = GoneTimes(row, punched, 1.0f);
    for (std::size_t i = 0; i < 4; ++i) {
      if (c.goneAt[i] < 0) {
        EXPECT_LT(at[i], 0) << "block " << i << " stays";
        // Left in place, it would share its spot with a block of the next row.
        TemplatePool::Return(row[i]);
      } else {
        EXPECT_NEAR(at[i], c.goneAt[i], FRAME + 1e-4f) << "block " << i;
      }
    }
  }
}

TEST_F(SmashBlockTest, APauseThatFreezesTheHeroHaltsTheChain) {
  Hero(3);
  const std::array<SmashBlock*, 4> row = Row({PLAIN, PLAIN, PLAIN, PLAIN});
  Punch(*row[1]);
  Step(3);   // 0.05 s of the 0.2 s
  // The second argument is the one that freezes the hero, as the test's name requires. The 60
  // steps that follow are one second, five times the chain time, so a timer that kept running
  // would show.
  m_manager->Pause(true, true);
  Step(60);
  EXPECT_FALSE(Gone(*row[0]));
  EXPECT_FALSE(Gone(*row[2]));
  m_manager->Pause(false, false);
  // Times are taken from the resume, so 0.2 s less the 0.05 s already spent leaves 0.15 s.
  const float resumed = GameTime::gameTime();
  const std::array<float, 4> at = GoneTimes(row, resumed, 0.5f);
  EXPECT_NEAR(at[0], 0.15f, FRAME + 1e-4f) << "the rest of the chain time after the pause";
  EXPECT_NEAR(at[2], 0.15f, FRAME + 1e-4f);
}

/// A block that counts the hits its filter passes on.
struct CountingBlock final : SmashBlock {
  // Does not call the base method, so a hit is counted without starting a smash and the block
  // stays available.
  void OnAttacked(IDoodad*, float) override { ++calls; }
  int calls = 0;
};

TEST_F(SmashBlockTest, AReusedPooledBlockHearsEachHitOnce) {
  // The type belongs to this test alone, so it is registered before the pool is asked for copies
  // of its prototype.
  m_engine.Service<engine::TypeRegistry>().AddComponent<CountingBlock>("CountingBlock");
  Hero(1);
  engine::SceneObject& templ = m_engine.CreateObjectAsleep("CountingBlock");
  // The prototype is switched off before it is woken, so it takes no part in the scene itself.
  templ.SetActive(false);
  templ.SetLayer(16);
  templ.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
  CountingBlock& prototype = templ.AddComponent<CountingBlock>();
  engine::SceneObject& box = m_engine.CreateObjectAsleep("HitBox", &templ);
  box.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
  prototype.m_hitBox = engine::Ref<HitBox>(box.AddComponent<HitBox>());
  m_engine.WakeTree(templ);

  CountingBlock* block = nullptr;
  // Four takes and three returns leave the block in use at the end, after four OnInit calls. If
  // each call added a listener without the earlier one being removed, the single punch below would
  // count 4 instead of 1.
  for (int use = 0; use < 4; ++use) {
    auto* taken = dynamic_cast<CountingBlock*>(TemplatePool::Get(&prototype, {3, 3, 0}));
    ASSERT_NE(taken, nullptr);
    // The first take has nothing to compare with. Later ones must give the same object, or the
    // test would not be exercising reuse at all.
    if (block != nullptr) {
      EXPECT_EQ(taken, block) << "the pool hands the same block out again";
    }
    block = taken;
    block->OnInit(nullptr);
    if (use < 3) TemplatePool::Return(block);
  }
  Punch(*block);
  EXPECT_EQ(block->calls, 1);
}

}  // namespace
}  // namespace game
