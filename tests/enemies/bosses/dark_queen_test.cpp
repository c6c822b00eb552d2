// The Dark Queen: her phases by fixed losses of health, her rings shattered ring by ring or one at a time
// at the hero, her wait for him to land, and her change of form, down to the whole fight on the shipped
// template.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/pool/template_pool.h"
#include "core/base/visual/scale_animators.h"
#include "core/combat/damage_data.h"
#include "core/combat/evolves_quib_material_tween.h"
#include "core/combat/health_controller.h"
#include "core/combat/hit_box.h"
#include "core/combat/slam_detector.h"
#include "core/projectiles/orbiting_projectile.h"
#include "engine/bone/bone_rig.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/ui/tweener_kinds.h"
#include "framework/utils/ov_utils.h"
#include "tests/enemies/shipped_enemy_fixture.h"
#include "tests/support/log_capture.h"
#include "world/scene/blink.h"

namespace game {
namespace {

constexpr const char* QUEEN_MATERIAL = "resources/Materials/Bone/DarkQueen.json";
constexpr const char* TRUE_FORM_MATERIAL = "resources/Materials/Bone/DarkQueenTrueForm.json";

class DarkQueenTest : public test::ShippedEnemyTest {
protected:
  DarkQueenTest() {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Orb");
    o.SetActive(false);
    engine::Rigidbody& body = o.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    o.AddComponent<OscillateScale>();
    m_orb = &o.AddComponent<OrbitingProjectile>();
    m_engine.WakeTree(o);
    m_arena = &m_engine.CreateObject("Arena");
  }

  /// A queen of the fixture layout at `at`: "rings" makes ring 1 (2 orbs at radius 1, speed 3) and ring 2
  /// (3 orbs at radius 2, speed 4) around her, "act" runs `actions`; "FINISHED" and `events` are noted.
  Npc& Queen(const std::string& actions, const std::vector<std::string>& events = {}, engine::Vec2 at = {4, 4}) {
    std::string states = R"({"name": "Init"}, {"name": "Idle"}, {"name": "Dead", "ignoreGlobals": true},
        {"name": "Rings", "actions": [)" + Ring(1, 2, 1, 3) + ", " + Ring(2, 3, 2, 4) + R"(], "on": {"FINISHED": "Idle"}},
        {"name": "Act", "actions": [)" + actions + R"(], "on": {"FINISHED": "FINISHED"}},
        {"name": "FINISHED", "actions": [{"type": "EnemyTestRecordAction", "fields": {"m_event": "FINISHED"}}]})";
    std::string globals = R"("START": "Idle", "rings": "Rings", "act": "Act", "death": "Dead")";
    for (const std::string& e : events) {
      globals += ", \"" + e + "\": \"" + e + "\"";
      states += ", {\"name\": \"" + e + "\", \"actions\": [{\"type\": \"EnemyTestRecordAction\", \"fields\": "
                "{\"m_event\": \"" + e + "\"}}]}";
    }
    const std::string name = "queen " + std::to_string(++m_graphs);
    engine::fsm::FsmRuntime::Current().Library().AddText(
        name, R"({"start": "Init", "variables": {"orb": {"type": "object"}}, "globals": {)" + globals +
                  R"(}, "states": [)" + states + "]}");
    Options o;
    o.at = at;
    o.graph = name;
    Npc& npc = MakeEnemy<Npc>(o);
    npc.GetTransform().SetParent(&m_arena->GetTransform(), true);
    Step();
    SetObject(npc, "orb", &m_orb->Object());
    test::MachineJournal().clear();
    return npc;
  }
  static std::string Ring(int ring, int count, float radius, float speed, const char* tag = nullptr) {
    return R"({"type": "OrbitProjectileAction", "fields": {"projectileTemplate": {"var": "orb"}, "projectileCount": )" +
           std::to_string(count) + R"(, "distanceFromSpawnPoint": )" + std::to_string(radius) +
           R"(, "projectileSpeed": )" + std::to_string(speed) + R"(, "tag": ")" +
           (tag != nullptr ? std::string(tag) : "orbitingRing" + std::to_string(ring)) + R"("}})";
  }
  void Send(Npc& npc, const char* event) {
    MachineOf(npc).SendEvent(event);
    Step();
  }
  /// The orbiting projectiles below `npc` tagged `tag`.
  static std::vector<OrbitingProjectile*> Orbs(Npc& npc, const std::string& tag) {
    std::vector<OrbitingProjectile*> out;
    for (OrbitingProjectile* o : npc.Object().GetComponentsInChildren<OrbitingProjectile>())
      if (o->orbTag == tag) out.push_back(o);
    return out;
  }
  static engine::Vec2 BodyVelocity(const OrbitingProjectile& orb) {
    const engine::Vec3 v = orb.Object().GetComponent<engine::Rigidbody>()->Velocity();
    return {v.x, v.y};
  }
  static bool Flying(const OrbitingProjectile& orb) { return BodyVelocity(orb).Length() > 0.0f; }
  static bool Noted(const char* event) {
    const std::vector<std::string>& j = test::MachineJournal();
    return std::find(j.begin(), j.end(), event) != j.end();
  }

  OrbitingProjectile* m_orb = nullptr;
  engine::SceneObject* m_arena = nullptr;
};

TEST_F(DarkQueenTest, ThePhaseFollowsFixedLossesAndItsStartsAreTheExactValues) {
  struct Case {
    float health;   // of 12
    const char* noted;
  };
  const Case cases[] = {{12, "phase1"}, {10, "phase1"}, {9, "startPhase2"}, {8, "phase2"},
                        {4, "phase2"},  {3, "startPhase3"}, {2, "phase3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    Npc& queen = Queen(R"({"type": "DarkQueenPhaseCheck", "fields": {"phase1RepeatedEvent": "phase1",
        "startPhase2Event": "startPhase2", "phase2RepeatedEvent": "phase2", "startPhase3Event": "startPhase3",
        "phase3RepeatedEvent": "phase3"}})",
                       {"phase1", "startPhase2", "phase2", "startPhase3", "phase3"});
    queen.healthController()->Init(12);
    queen.healthController()->SetCurrentHealth(c.health);
    Send(queen, "act");
    EXPECT_EQ(test::MachineJournal(), std::vector<std::string>{c.noted});
    engine::DestroyNow(&queen.Object());
  }
  // An unset event finishes instead.
  Npc& queen = Queen(R"({"type": "DarkQueenPhaseCheck", "fields": {"phase1RepeatedEvent": "phase1"}})", {"phase1"});
  queen.healthController()->Init(12);
  queen.healthController()->SetCurrentHealth(9);
  Send(queen, "act");
  EXPECT_EQ(test::MachineJournal(), std::vector<std::string>{"FINISHED"});
}

// A hit of 2 from m − 2 lands on m − 4: past the start of phase 2, which is never announced.
TEST_F(DarkQueenTest, AHitOverTheStartOfPhaseTwoSkipsIt) {
  engine::fsm::FsmRuntime::Current().Library().AddText("queen hit", R"({"start": "Init",
      "globals": {"START": "Idle", "getHit": "Check", "death": "Dead"},
      "states": [{"name": "Init"}, {"name": "Idle"}, {"name": "Dead", "ignoreGlobals": true},
                 {"name": "Check", "actions": [{"type": "DarkQueenPhaseCheck", "fields": {"phase1RepeatedEvent": "phase1",
                     "startPhase2Event": "startPhase2", "phase2RepeatedEvent": "phase2"}}],
                  "on": {"phase1": "Noted1", "startPhase2": "NotedStart2", "phase2": "Noted2"}},
                 {"name": "Noted1", "actions": [{"type": "EnemyTestRecordAction", "fields": {"m_event": "phase1"}}]},
                 {"name": "NotedStart2", "actions": [{"type": "EnemyTestRecordAction", "fields": {"m_event": "startPhase2"}}]},
                 {"name": "Noted2", "actions": [{"type": "EnemyTestRecordAction", "fields": {"m_event": "phase2"}}]}]})");
  Options o;
  o.graph = "queen hit";
  Npc& queen = MakeEnemy<Npc>(o);
  Step();
  queen.healthController()->Init(12);
  queen.healthController()->SetCurrentHealth(10);
  test::MachineJournal().clear();
  test::HeroAtPoint& hero = MakeHeroAt({-6, 1});
  queen.hitBox()->TakeDamage(DamageData(&hero, 2.0f));
  Step();
  EXPECT_EQ(queen.healthController()->currentHealth(), 8.0f);
  EXPECT_EQ(test::MachineJournal(), std::vector<std::string>{"phase2"});
}

TEST_F(DarkQueenTest, TheRingsShatterFromTheOutermostInwardEachFrozenThenFlungAwayFromHer) {
  Npc& queen = Queen(R"({"type": "DarkQueenOrbitingRingShatterAction", "fields": {"interval": 0.5,
      "ringStopDelay": 0.25, "numRings": 2}})");
  Send(queen, "rings");
  Step(10, 0.05);
  const std::vector<OrbitingProjectile*> inner = Orbs(queen, "orbitingRing1");
  const std::vector<OrbitingProjectile*> outer = Orbs(queen, "orbitingRing2");
  ASSERT_EQ(inner.size(), 2u);
  ASSERT_EQ(outer.size(), 3u);
  // The time (from "act") at which each ring froze and was flung.
  struct Seen {
    float frozen = -1, flung = -1;
  };
  Seen in, out;
  MachineOf(queen).SendEvent("act");
  float t = 0;
  for (int frame = 0; frame < 60 && !Noted("FINISHED"); ++frame) {
    Step(1, 0.05);
    t += 0.05f;
    const auto note = [&](const std::vector<OrbitingProjectile*>& ring, Seen& seen, float speed) {
      if (seen.frozen < 0 && !ring[0]->IsOrbiting()) seen.frozen = t;
      if (seen.flung >= 0 || !Flying(*ring[0])) return;
      seen.flung = t;
      for (const OrbitingProjectile* orb : ring) {
        EXPECT_FALSE(orb->IsOrbiting());
        // Straight away from her at the ring's orbit speed.
        const engine::Vec3 p = orb->GetTransform().Position();
        const engine::Vec2 away = engine::Vec2{p.x, p.y} - engine::Vec2{At(queen).x, At(queen).y};
        const engine::Vec2 v = BodyVelocity(*orb);
        EXPECT_NEAR(v.Length(), speed, 1e-3f);
        EXPECT_NEAR(v.x * away.y - v.y * away.x, 0.0f, 0.05f);   // parallel …
        EXPECT_GT(v.x * away.x + v.y * away.y, 0.0f);            // … and outward
      }
    };
    note(outer, out, 4.0f);
    note(inner, in, 3.0f);
    // The inner ring orbits on while the outer one is held.
    if (out.frozen >= 0 && out.flung < 0) {
      EXPECT_TRUE(inner[0]->IsOrbiting()) << t;
    }
  }
  EXPECT_NEAR(out.frozen, 0.5f, 0.06f);
  EXPECT_NEAR(out.flung - out.frozen, 0.25f, 0.06f);
  EXPECT_NEAR(in.frozen - out.flung, 0.5f, 0.06f);
  EXPECT_NEAR(in.flung - in.frozen, 0.25f, 0.06f);
  EXPECT_TRUE(Noted("FINISHED"));
  EXPECT_NEAR(t, in.flung, 0.06f);   // the last ring ends the shatter
}

TEST_F(DarkQueenTest, AnEmptyRingEndsTheShatterAndNoRingsEndItAtOnce) {
  struct Case {
    const char* what;
    int numRings;
    float finishedBy;   // seconds after "act"
  };
  const Case cases[] = {{"a third ring that has no orbs", 3, 0.55f}, {"no rings", 0, 0.05f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Npc& queen = Queen(R"({"type": "DarkQueenOrbitingRingShatterAction", "fields": {"interval": 0.5,
        "ringStopDelay": 0.25, "numRings": )" + std::to_string(c.numRings) + "}}");
    Send(queen, "rings");
    Step(10, 0.05);
    MachineOf(queen).SendEvent("act");
    float t = 0;
    while (t < c.finishedBy + 0.001f && !Noted("FINISHED")) {
      Step(1, 0.05);
      t += 0.05f;
    }
    EXPECT_TRUE(Noted("FINISHED"));
    EXPECT_GT(t, c.finishedBy - 0.1f);
    // The rings she has are left as they were.
    for (const OrbitingProjectile* orb : queen.Object().GetComponentsInChildren<OrbitingProjectile>()) {
      EXPECT_TRUE(orb->IsOrbiting());
      EXPECT_FALSE(Flying(*orb));
    }
    engine::DestroyNow(&queen.Object());
  }
}

// Another enemy's ring, and a projectile the pool hands her that last flew in another's outer ring, carry
// ring tags too: she shatters only what is hers, by the tag it has now.
TEST_F(DarkQueenTest, TheShatterTakesOnlyHerProjectilesByTheTagTheyCarryNow) {
  Npc& other = Queen("", {}, {-6, 4});
  // The other's ring 2 goes back to the pool: her ring 1 is made of those very projectiles.
  Send(other, "rings");
  std::vector<OrbitingProjectile*> stale = Orbs(other, "orbitingRing2");
  ASSERT_EQ(stale.size(), 3u);
  for (OrbitingProjectile* o : stale) TemplatePool::Return(o);
  Npc& queen = Queen(R"({"type": "DarkQueenOrbitingRingShatterAction", "fields": {"interval": 0.1,
      "ringStopDelay": 0.1, "numRings": 2}})");
  Send(queen, "rings");
  const std::vector<OrbitingProjectile*> mine = Orbs(queen, "orbitingRing1");
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_NE(std::find(stale.begin(), stale.end(), mine[0]), stale.end());
  // Her ring 2 freezes and goes first, without the reused ones; the other's rings never move.
  MachineOf(queen).SendEvent("act");
  for (int i = 0; i < 4; ++i) Step(1, 0.05);
  for (const OrbitingProjectile* o : Orbs(queen, "orbitingRing2")) EXPECT_FALSE(o->IsOrbiting());
  for (const OrbitingProjectile* o : mine) EXPECT_TRUE(o->IsOrbiting());
  for (int i = 0; i < 10 && !Noted("FINISHED"); ++i) Step(1, 0.05);
  EXPECT_TRUE(Noted("FINISHED"));
  for (const OrbitingProjectile* o : mine) EXPECT_TRUE(Flying(*o));
  for (const OrbitingProjectile* o : Orbs(other, "orbitingRing1")) {
    EXPECT_TRUE(o->IsOrbiting());
    EXPECT_FALSE(Flying(*o));
  }
}

TEST_F(DarkQueenTest, OneAtATimeEachFliesAtTheHeroAGoneOneKeepsItsTurnAndTheEndComesLater) {
  MakeHeroAt({-4, 1});
  Npc& queen = Queen(R"({"type": "OrbitingProjectileShatterAction", "fields": {"m_fireInterval": 0.2}})");
  Send(queen, "rings");
  Step(2, 0.05);
  std::vector<OrbitingProjectile*> orbs = Orbs(queen, "orbitingRing1");
  for (OrbitingProjectile* o : Orbs(queen, "orbitingRing2")) orbs.push_back(o);
  ASSERT_EQ(orbs.size(), 5u);
  // The order she takes them in is the order they lie below her.
  std::vector<engine::Ref<OrbitingProjectile>> order;
  for (OrbitingProjectile* o : queen.Object().GetComponentsInChildren<OrbitingProjectile>()) order.emplace_back(o);
  MachineOf(queen).SendEvent("act");
  Step(1, 0.05);
  for (const engine::Ref<OrbitingProjectile>& o : order) {
    EXPECT_FALSE(o.Get()->IsOrbiting());
    EXPECT_FALSE(o.Get()->Object().GetComponent<OscillateScale>()->IsEnabled());
  }
  // The second is destroyed before its turn.
  order[1].Get()->SilentSelfDestruct();
  const engine::Transform* room = queen.GetTransform().Parent();
  std::vector<float> launched(order.size(), -1.0f);
  float t = 0.05f, finished = -1;
  for (int frame = 0; frame < 80 && finished < 0; ++frame) {
    Step(1, 0.05);
    t += 0.05f;
    for (std::size_t i = 0; i < order.size(); ++i) {
      OrbitingProjectile* o = order[i].Get();
      if (i == 1 || launched[i] >= 0 || o == nullptr || !Flying(*o)) continue;
      launched[i] = t;
      // At the hero at its launch speed, out from under her, growing to four times its size.
      const engine::Vec3 p = o->GetTransform().Position();
      const engine::Vec2 toHero = engine::Vec2{-4, 1} - engine::Vec2{p.x, p.y};
      const engine::Vec2 v = BodyVelocity(*o);
      EXPECT_NEAR(v.Length(), o->GetVelocity().Length(), 1e-3f) << i;
      EXPECT_NEAR(v.x * toHero.y - v.y * toHero.x, 0.0f, 0.05f) << i;
      EXPECT_GT(v.x * toHero.x + v.y * toHero.y, 0.0f) << i;
      EXPECT_EQ(o->GetTransform().Parent(), room) << i;
      auto* grow = o->Object().GetComponent<engine::ui::ScaleTweener>();
      ASSERT_NE(grow, nullptr);
      EXPECT_EQ(grow->to, (engine::Vec3{4, 4, 4}));
    }
    if (Noted("FINISHED")) finished = t;
  }
  // Every 0.2 s one, the gone one's turn kept empty; the end 1.5 s after the last.
  EXPECT_NEAR(launched[0], 0.2f, 0.06f);
  EXPECT_NEAR(launched[2], 0.6f, 0.06f);
  EXPECT_NEAR(launched[3], 0.8f, 0.06f);
  EXPECT_NEAR(launched[4], 1.0f, 0.06f);
  EXPECT_NEAR(finished - launched[4], 1.5f, 0.11f);
  // The pool keeps the gone one; it was never sent off.
  ASSERT_NE(order[1].Get(), nullptr);
  EXPECT_FALSE(Flying(*order[1].Get()));
  EXPECT_NE(order[1].Get()->GetTransform().Parent(), room);
}

// A graph that names no material for her true form still makes her blast-only, says which field is
// missing, and leaves her art as it was.
TEST_F(DarkQueenTest, AChangeOfFormWithoutAMaterialIsOneErrorNamingTheFieldAndHerArtStays) {
  Npc& queen = Queen(R"({"type": "DarkQueenChangeForms", "fields": {"m_fromMaterial": "resources/Materials/Bone/Default.json"}})");
  auto* rig = queen.Object().GetComponentInChildren<engine::bone::BoneRig>();
  ASSERT_NE(rig, nullptr);
  const std::vector<engine::MaterialRef> before = rig->materials();
  engine::test::LogCapture log;
  Send(queen, "act");
  EXPECT_TRUE(Noted("FINISHED"));
  EXPECT_TRUE(queen.hitBox()->onlyTakeDamageFromDevoBlast);
  EXPECT_TRUE(queen.hitBox()->takeDamageFromDevoBlast);
  EXPECT_EQ(rig->materials(), before);
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "/Act/DarkQueenChangeForms.m_toMaterial"));
}

TEST_F(DarkQueenTest, AQueenWithoutOrbsFindsNoneAndTheOneAtATimeShatterEndsAtOnce) {
  struct Case {
    const char* actions;
    const char* noted;
  };
  const Case cases[] = {{R"({"type": "CheckForOrbitingProjectiles"})", "FINISHED"},
                        {R"({"type": "OrbitingProjectileShatterAction"})", "FINISHED"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actions);
    Npc& queen = Queen(c.actions, {"hasOrbs"});
    Send(queen, "act");
    EXPECT_EQ(test::MachineJournal(), std::vector<std::string>{c.noted});
    engine::DestroyNow(&queen.Object());
  }
  Npc& queen = Queen(R"({"type": "CheckForOrbitingProjectiles"})", {"hasOrbs"});
  Send(queen, "rings");
  Send(queen, "act");
  EXPECT_EQ(test::MachineJournal(), std::vector<std::string>{"hasOrbs"});
}

TEST_F(DarkQueenTest, TheWaitForTheHeroEndsWhenHeHasGroundBelow) {
  struct Case {
    const char* what;
    bool jumping;
  };
  for (const Case c : {Case{"standing", false}, Case{"in a jump", true}}) {
    SCOPED_TRACE(c.what);
    Quib& hero = Spawn(1, -6.0f, 0.0f);
    PastSetUpGrace();
    if (c.jumping) {
      Hold({ButtonCode::Jump});
      Step(8);
      Hold({});
      ASSERT_FALSE(hero.characterController()->hitBelow());
    }
    Npc& queen = Queen(R"({"type": "WaitForQuibGrounded"})");
    Send(queen, "act");
    int frames = 1;
    while (!Noted("FINISHED") && frames < 180) {
      Step();
      ++frames;
    }
    EXPECT_TRUE(Noted("FINISHED"));
    EXPECT_TRUE(hero.characterController()->hitBelow());
    if (c.jumping) {
      EXPECT_GT(frames, 10);   // not while he is in the air
    } else {
      EXPECT_EQ(frames, 1);
    }
    engine::DestroyNow(&queen.Object());
    engine::DestroyNow(&hero.Object());
    Step();
  }
}

// The shipped queen's change of form at m − 9: from then on only the devolution blast hurts her, and her
// art draws her true form's material on every slot, whether it drew the file material or a private copy
// of it left by a blink or the evolve glow.
TEST_F(DarkQueenTest, AfterHerChangeOfFormOnlyTheBlastHurtsHerAndEverySlotDrawsHerTrueForm) {
  enum class Before { nothing, blink, glow };
  struct Case {
    const char* what;
    Before before;
  };
  const engine::MaterialRef from = engine::Material::LoadFile(QUEEN_MATERIAL);
  const engine::MaterialRef to = engine::Material::LoadFile(TRUE_FORM_MATERIAL);
  ASSERT_TRUE(from && to);
  for (const Case c : {Case{"as loaded", Before::nothing}, Case{"after a blink", Before::blink},
                       Case{"while glowing", Before::glow}}) {
    SCOPED_TRACE(c.what);
    engine::test::LogCapture log;
    test::HeroAtPoint& hero = MakeHeroAt({-8, 1});
    Npc& queen = Place("bosses/DarkQueenBoss", {3, 1.42f});
    auto* rig = queen.Object().GetComponentInChildren<engine::bone::BoneRig>();
    ASSERT_NE(rig, nullptr);
    ASSERT_FALSE(rig->materials().empty());
    EXPECT_EQ(rig->materials()[0], from);
    if (c.before == Before::blink) {
      queen.Object().AddComponent<Blink>().StartBlink(0.2f);
      Step(30);
    } else if (c.before == Before::glow) {
      auto& glow = rig->Object().AddComponent<EvolvesQuibMaterialTween>();
      Step();
      glow.Play();
      Step(20);
    }
    if (c.before != Before::nothing) {
      EXPECT_NE(rig->materials()[0], from);   // a private copy draws now
    }
    HealthController& health = *queen.healthController();
    ASSERT_EQ(health.maxHealth(), 12.0f);
    // A strike takes her from m − 8 to m − 9.
    health.SetCurrentHealth(4);
    queen.hitBox()->TakeDamage(DamageData(&hero, 1.0f));
    Step();
    EXPECT_EQ(health.currentHealth(), 3.0f);
    EXPECT_EQ(StateOf(queen), "ChangeForms");
    for (const engine::MaterialRef& m : rig->materials()) EXPECT_EQ(m, to);
    EXPECT_TRUE(queen.hitBox()->onlyTakeDamageFromDevoBlast);
    Wait(2.0f);
    queen.hitBox()->TakeDamage(DamageData(&hero, 1.0f));
    Step();
    EXPECT_EQ(health.currentHealth(), 3.0f);
    engine::SceneObject& blastObject = Point("Blast", {2, 1});
    SlamDetector& blast = blastObject.AddComponent<SlamDetector>();
    blast.m_radius = 3.0f;
    blast.m_damageEnemies = true;
    blast.Attack(&hero);
    Step();
    EXPECT_EQ(health.currentHealth(), 2.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    engine::DestroyNow(&blastObject);
    engine::DestroyNow(&queen.Object());
    Step();
  }
}

// The whole fight on the shipped template: she makes her rings and shatters them, takes strikes through
// two phases, changes form and calls bit beasts, and falls to devolution blasts alone.
TEST_F(DarkQueenTest, TheShippedQueenFightsThroughHerPhasesAndDiesToTheBlast) {
  engine::test::LogCapture log;
  Quib& attacker = Spawn(3, -9.0f, 0.0f, 3);
  Npc& queen = Place("bosses/DarkQueenBoss", {4, 1.42f});
  const engine::Ref<Npc> alive(&queen);
  engine::SceneObject& blastObject = Point("Blast", {4, 1.4f});
  SlamDetector& blast = blastObject.AddComponent<SlamDetector>();
  blast.m_radius = 2.0f;
  blast.m_damageEnemies = true;
  std::vector<std::string> states;
  std::size_t mostOrbs = 0, mostBeasts = 0;
  int strikesIgnored = 0;
  for (int frame = 0; frame < 60 * 120 && alive.Get() != nullptr && !queen.completelyDead(); ++frame) {
    const std::string state = StateOf(queen);
    if (states.empty() || states.back() != state) states.push_back(state);
    mostOrbs = std::max(mostOrbs, queen.Object().GetComponentsInChildren<OrbitingProjectile>().size());
    std::size_t beasts = 0;
    for (const Npc* npc : OvUtils::FindObjectsOfType<Npc>()) beasts += npc->evolvesQuib() && !npc->isDying();
    mostBeasts = std::max(mostBeasts, beasts);
    if (frame % 240 == 239 && !queen.isDying()) {
      const float before = queen.healthController()->currentHealth();
      if (queen.hitBox()->onlyTakeDamageFromDevoBlast) {
        // A strike first, which she shrugs off, then the blast.
        queen.hitBox()->TakeDamage(DamageData(&attacker, 1.0f));
        strikesIgnored += queen.healthController()->currentHealth() == before;
        blast.Attack(&attacker);
      } else {
        queen.hitBox()->TakeDamage(DamageData(&attacker, 1.0f));
      }
    }
    Step();
  }
  std::string story;
  for (const std::string& st : states) story += st + " ";
  SCOPED_TRACE(story);
  EXPECT_TRUE(alive.Get() == nullptr || queen.completelyDead());
  EXPECT_EQ(states.back(), "Death");
  EXPECT_GE(mostOrbs, 16u);   // her two rings, 6 and 10
  EXPECT_GE(std::count(states.begin(), states.end(), "MakeRings"), 2);
  EXPECT_GE(std::count(states.begin(), states.end(), "ShatterRings") +
                std::count(states.begin(), states.end(), "ShatterAtHero"),
            2);
  EXPECT_EQ(std::count(states.begin(), states.end(), "ChangeForms"), 1);
  EXPECT_EQ(std::count(states.begin(), states.end(), "FlinchThirdForm"), 2);   // the blasts that do not kill
  EXPECT_EQ(mostBeasts, 2u);   // a pair called at each step of her last phase, the earlier pair cleared
  EXPECT_EQ(strikesIgnored, 3);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Enemy killed by Quib: DarkQueenBoss"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
