/*
 * Covers the two jobs of a HitBox: Init adapts the box to its owner, and TakeDamage decides
 * whether a hit is passed on through GotHit. The owner's interfaces and stat record settle the
 * layer, the good-guy flag and the spiky flag. TakeDamage rows pair the box's settings with an
 * attacker and a method, then check both the event and the log, since some hits are dropped
 * silently and others with a warning. The last test pins the defaults of DamageData.
 */
#include "core/combat/hit_box.h"

#include <gtest/gtest.h>

#include "core/characters/character_sheet.h"
#include "core/contracts/i_npc.h"
#include "core/contracts/i_quib.h"
#include "core/doodads/doodad.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/box_collider.h"
#include "tests/core/characters/character_stubs.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;

struct Thing final : Doodad {};
// The owners differ by interface: INpc marks an enemy, IQuib the hero, and a plain Doodad such as
// Thing counts as a level object.
struct Enemy final : Doodad, INpc {};
struct Hero final : Doodad, IQuib {
  ICharacterController* characterController() const override { return nullptr; }
  engine::Transform& quibTransform() const override { return GetTransform(); }
};

struct Hits final : Trackable {
  void Got(IDoodad* attacker, float amount) { received.emplace_back(attacker, amount); }
  std::vector<std::pair<IDoodad*, float>> received;
};

class HitBoxTest : public engine::test::EngineTest {
protected:
  HitBox& Box(int layer) {
    engine::SceneObject& o = m_engine.CreateObject("box");
    o.SetLayer(layer);
    // Starts disabled, so that a box found enabled after Init was not simply set up that way.
    o.AddComponent<engine::BoxCollider>().SetEnabled(false);
    return o.AddComponent<HitBox>();
  }
};

TEST_F(HitBoxTest, InitMovesTheBoxToItsOwnersLayerAndEnablesIt) {
  Hero& hero = m_engine.CreateObject("hero").AddComponent<Hero>();
  Enemy& enemy = m_engine.CreateObject("enemy").AddComponent<Enemy>();
  Thing& thing = m_engine.CreateObject("block").AddComponent<Thing>();
  struct Case { const char* name; IDoodad* owner; int before, after; };
  // A hero's box goes to layer 9 and an enemy's to 17, whatever layer it had. Otherwise 12 and 16
  // are kept and other layers become 12, so 4 turns into 12 while 16 stays. A null owner is
  // handled like a level object.
  const Case cases[] = {
      {"hero", &hero, 0, 9},
      {"enemy on the trigger layer", &enemy, 12, 17},
      {"level object kept on 16", &thing, 16, 16},
      {"level object kept on 12", &thing, 12, 12},
      {"level object on 4", &thing, 4, 12},
      {"no owner", nullptr, 0, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HitBox& box = Box(c.before);
    box.Init(c.owner);
    EXPECT_EQ(box.Object().Layer(), c.after);
    EXPECT_TRUE(box.isEnabled());
    EXPECT_EQ(box.isGoodGuy(), c.owner == &hero);
  }
}

TEST_F(HitBoxTest, TakeDamageFiltersInOrder) {
  Enemy& owner = m_engine.CreateObject("enemy").AddComponent<Enemy>();
  Hero& hero = m_engine.CreateObject("hero").AddComponent<Hero>();
  using M = DamageData::Method;
  struct Case {
    const char* name;
    bool init, onlyDevo, ignoreProjectiles;
    IDoodad* attacker;
    M method;
    bool hit;
    const char* warning;  // part of the one expected warning, or null for none
  };
  // Two rows fix the order of the filters. The owner hitting its own box normally draws a warning,
  // but with onlyTakeDamageFromDevoBlast set the same hit is silent, so that filter must run
  // before the self-attack check. A box that was never initialized warns and still passes the hit
  // on, so a warning doesn't always mean a dropped hit.
  const Case cases[] = {
      {"plain hit", true, false, false, &hero, M::Normal, true, nullptr},
      {"only devo: own owner's normal hit is silent", true, true, false, &owner, M::Normal, false, nullptr},
      {"only devo: a blast goes through", true, true, false, &hero, M::DevoBlast, true, nullptr},
      {"before init warns and goes on", false, false, false, &hero, M::Normal, true,
       " HitBox box is taking damage before it is initialized."},
      {"ignored projectile is silent", true, false, true, &hero, M::Projectile, false, nullptr},
      {"projectile on a normal box", true, false, false, &hero, M::Projectile, true, nullptr},
      {"own owner warns and drops", true, false, false, &owner, M::Normal, false,
       " HitBox box detected it was trying to attack itself."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each row, so warnings from earlier rows don't reach the count.
    engine::test::LogCapture log;
    HitBox& box = Box(12);
    if (c.init) box.Init(&owner);
    box.onlyTakeDamageFromDevoBlast = c.onlyDevo;
    box.m_ignoreProjectiles = c.ignoreProjectiles;
    Hits hits;
    box.GotHit.Add(hits, &Hits::Got);
    // The amount is 2 because the default is 1; a box that lost the value would show up in the
    // pair below.
    box.TakeDamage(DamageData(c.attacker, c.method, 2));
    ASSERT_EQ(hits.received.size(), c.hit ? 1u : 0u);
    if (c.hit) {
      EXPECT_EQ(hits.received[0], std::make_pair(c.attacker, 2.0f));
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warning != nullptr ? 1 : 0);
    if (c.warning != nullptr) {
      EXPECT_TRUE(log.HasContaining(LogLevel::Warning, c.warning));
    }
  }
}

TEST_F(HitBoxTest, InitTakesTheSpikyFlagFromACharactersStatRecord) {
  CharacterSheet spiky, smooth;
  spiky.spikey = true;
  struct Case {
    const char* name;
    bool character;
    CharacterSheet* sheet;
    bool authored;
    bool spikey;
  };
  // A character's record overrules the authored flag both ways: false becomes true for spiky, true
  // becomes false for smooth. With no record, or an owner that is no character, the authored value
  // stands.
  const Case cases[] = {
      {"spiky character", true, &spiky, false, true},
      {"smooth character clears an authored flag", true, &smooth, true, false},
      {"character without a record keeps the authored flag", true, nullptr, true, true},
      {"level object keeps the authored flag", false, nullptr, true, true},
      {"level object unflagged", false, nullptr, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IDoodad* owner = nullptr;
    if (c.character) {
      auto& character = m_engine.CreateObject("character").AddComponent<test::StubCharacter>();
      character.sheet = c.sheet;
      owner = &character;
    } else {
      owner = &m_engine.CreateObject("block").AddComponent<Thing>();
    }
    HitBox& box = Box(12);
    // Has to be set before Init, which may overwrite it from the record.
    box.isSpikey = c.authored;
    box.Init(owner);
    EXPECT_EQ(box.isSpikey, c.spikey);
  }
}

TEST(DamageData, ConstructorsFillTheDefaults) {
  using M = DamageData::Method;
  // The second argument picks the constructor: a float is the amount and leaves the method Normal,
  // while a Method leaves the amount at 1.
  const DamageData a(nullptr), b(nullptr, 2.5f), c(nullptr, M::Projectile), d(nullptr, M::DevoBlast, 3);
  EXPECT_EQ(std::make_pair(a.method, a.amount), std::make_pair(M::Normal, 1.0f));
  EXPECT_EQ(std::make_pair(b.method, b.amount), std::make_pair(M::Normal, 2.5f));
  EXPECT_EQ(std::make_pair(c.method, c.amount), std::make_pair(M::Projectile, 1.0f));
  EXPECT_EQ(std::make_pair(d.method, d.amount), std::make_pair(M::DevoBlast, 3.0f));
}

}  // namespace
}  // namespace game
