/*
 * Flies projectiles through a small physics scene and checks how they launch, hit, pause, orbit
 * and leave. A test builds a switched-off template, takes a copy from TemplatePool, sets the flags
 * of that one shot and calls Init, which gives it shooter, velocity and an optional callback.
 * Stepping frames or physics then moves it, or Touch delivers a hit directly. Results are read
 * from Gone, from the number of live sparks, from callbacks and from the shared damage total.
 * Flags that Init itself uses, such as the mirroring one, must be set before Init.
 */
#include "core/projectiles/projectile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/base/pool/template_pool.h"
#include "core/base/register_core_base_types.h"
#include "core/combat/attack_colliders.h"
#include "core/combat/hit_box.h"
#include "core/contracts/i_npc.h"
#include "core/contracts/i_quib.h"
#include "core/projectiles/anim_projectile.h"
#include "core/projectiles/orbiting_projectile.h"
#include "core/projectiles/projectile_generator.h"
#include "core/projectiles/projectile_manager.h"
#include "core/projectiles/shroom_projectile.h"
#include "core/register_core_types.h"
#include "engine/core/reflect/json_field_reader.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/scene/messages.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/events/pause_event.h"
#include "presentation/contracts/i_quib_camera.h"
#include "presentation/register_presentation_types.h"
#include "tests/core/base/clock_test_support.h"
#include "tests/engine/physics/physics_scene.h"
#include "tests/presentation/anim/anim_test_support.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

struct Enemy final : Doodad, INpc {};
struct Hero final : Doodad, IQuib {
  ICharacterController* characterController() const override { return nullptr; }
  engine::Transform& quibTransform() const override { return GetTransform(); }
};
/// The pooled destroy effect; the live ones are the active instances.
struct Spark final : TemplatePoolable {};

// Sums the amounts reported by the hit boxes it listens to. A touch that counts adds 1 in these
// tests, so the total doubles as a number of hits.
struct Damage final : Trackable {
  void Got(IDoodad*, float amount) { total += amount; }
  float total = 0;
};

/// A follow camera that sees a fixed box.
struct FollowCameraStub final : engine::Component, IQuibCamera {
  engine::Bounds cameraBounds() override { return view; }
  void SetFollowQuib(bool) override {}
  engine::Bounds view;
};

class ProjectileTest : public ::testing::Test {
protected:
  // The scene member already exists when this body runs, but the first objects are created only
  // after the types are registered and the registry is current.
  ProjectileTest() {
    engine::TypeRegistry& r = m_registry;
    engine::RegisterCoreTypes(r);
    engine::RegisterPhysicsTypes(r);
    engine::RegisterRenderTypes(r);
    RegisterCoreBaseTypes(r);
    RegisterPresentationTypes(r);
    game::RegisterCoreTypes(r);
    r.AddComponent<Spark>("Spark");
    r.AddComponent<test::RecordedOvAnim>("RecordedOvAnim");
    engine::TypeRegistry::SetCurrent(&m_registry);
    engine::Physics::SetGravity({0, -20, 0});

    SceneObject& spark = m_scene.Object("spark");
    m_spark = &spark.AddComponent<Spark>();
    // Switched off so that Sparks() leaves the template out: one destroyed shot must read as 1,
    // not 2.
    spark.SetActive(false);
    hero = &m_scene.Object("hero", {0, 0, 0}, 20).AddComponent<Hero>();
  }
  ~ProjectileTest() override {
    // This runs before the members are destroyed, so the current pointer does not outlast the
    // registry it points to.
    engine::TypeRegistry::SetCurrent(nullptr);
  }

  /// A shot template (inactive prototype): a small trigger on a body without gravity, its damage volume
  /// on a child, the spark as destroy effect.
  template <class Kind = Projectile>
  Kind& Template(const std::string& name = "shot") {
    SceneObject& o = m_scene.Object(name, {}, 21);
    o.AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.2f, 1});
    o.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    m_scene.Body(o, false, false);
    Kind& shot = o.AddComponent<Kind>();
    shot.m_destroyEffect = engine::Ref<TemplatePoolable>(m_spark);
    // The volume is the first child of the template; the solid shot case relies on that when it
    // moves Child(0).
    engine::BoxCollider& volume = m_scene.Box(name + " damage", {}, {0.2f, 0.2f, 1}, 22, true, &o);
    volume.Object().AddComponent<AnimationHitDetector>();
    // Done last, when collider, body, shot and volume are all in place. Tests can still change the
    // sleeping template afterwards, and copies taken from then on carry the change.
    o.SetActive(false);
    return shot;
  }
  /// A pooled shot of `templ` at `at`.
  template <class Kind = Projectile>
  Kind& Take(Kind& templ, Vec3 at) {
    // The pool hands back its base type, so the cast restores the kind that was asked for. The
    // object may be one that flew before, so a test that changes scale or flags on a shot has to
    // set them again after taking it.
    auto* shot = dynamic_cast<Kind*>(TemplatePool::Get(&templ, at));
    EXPECT_NE(shot, nullptr);
    return *shot;
  }
  // The template is made on first use and then shared, so the shots of one test belong to one pool
  // entry and CountFor(m_template) counts them together. A null shooter means the hero. Init has
  // already run on return, so flags set afterwards only affect the flight.
  Projectile& Launch(Vec3 at, Vec2 velocity, IDoodad* shooter = nullptr) {
    if (m_template == nullptr) m_template = &Template();
    Projectile& shot = Take(*m_template, at);
    shot.Init(shooter != nullptr ? shooter : static_cast<IDoodad*>(hero), velocity);
    return shot;
  }
  int Sparks() const { return int(engine::SceneManager::Current().FindComponents<Spark>().size()); }
  // A shot can leave in two ways: back into the pool, or, for thrown copies and kinds that are not
  // pooled, by a destroy request. Checking only one of them would miss the other.
  static bool Gone(Projectile& shot) { return shot.inPool() || shot.Object().IsDestroyRequested(); }
  void Frames(int n = 1) { engine::test::StepFrames(m_scene.engine, n); }

  /// An enemy with one hit box that counts its damage.
  HitBox& EnemyBox(Vec3 at) {
    Enemy& enemy = m_scene.Object("enemy", at, 23).AddComponent<Enemy>();
    HitBox& box = m_scene.Box("enemy box", at, {1, 1, 1}, 17, true, &enemy.Object()).Object().AddComponent<HitBox>();
    box.Init(&enemy);
    // All boxes report to the one damage member, so a test with several enemies reads their sum,
    // and a test with several cases has to reset it between them.
    box.GotHit.Add(damage, &Damage::Got);
    return box;
  }
  /// What a contact of the shot's damage volume with the box delivers.
  static void Touch(HitBox& box, Projectile& shot) {
    // The message goes straight to the receivers on the box without any physics step. Position and
    // overlap therefore play no part, and a test can choose the order of the hits and repeat them.
    engine::SendToComponents<DetectedHitFromReceiver>(
        box.Object(), [&](DetectedHitFromReceiver& r) { r.DetectedHitFrom(*shot.damageVolume()); });
  }
  // The state changes before the event goes out, so a listener that looks at the state from its
  // handler sees the new value. Both are needed: a flying shot can hear the event, while one
  // launched later in the pause comes too late for it. InstallPauseState must have run first,
  // because m_pause is null until then.
  void Pause(bool paused) {
    m_pause->Pause(paused);
    EventBus::instance().Raise(PauseEvent(paused, false));
  }
  void InstallPauseState() {
    m_pause = &m_scene.Object("gameplay manager").AddComponent<test::GameplayManagerStub>();
  }

  engine::TypeRegistry m_registry;  // outlives the engine's objects
  engine::test::PhysicsScene m_scene;
  Spark* m_spark = nullptr;
  Hero* hero = nullptr;
  Projectile* m_template = nullptr;
  test::GameplayManagerStub* m_pause = nullptr;
  Damage damage;
};

// At 90 units a second and 0.02 s a step the shot stands at x = 0, 1.8 and 3.6. The wall spans
// 2.95 to 3.05 and the shot is 0.2 wide, so no step ends with the two overlapping, and only a
// check along the path can find the wall.
TEST_F(ProjectileTest, TheSweepCatchesWhatAFastShotPassesBetweenFrames) {
  struct Case {
    const char* name;
    int wallLayer;
    bool destroyOnTerrain;
    bool removed;
  };
  const Case cases[] = {
      {"terrain", 10, true, true},
      {"a colliding level object", 16, true, true},
      {"a level-object trigger layer", 12, true, false},
      {"terrain, but the shot ignores terrain", 10, false, false},
  };
  float y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    y += 10;  // each case in its own lane
    // A wall a tenth of a unit thick, 3 units ahead; the shot covers 1.8 units per physics step.
    m_scene.Box("wall", {3, y, 0}, {0.1f, 4, 1}, c.wallLayer);
    Projectile& shot = Launch({0, y, 0}, {90, 0});
    shot.m_destroyOnTerrain = c.destroyOnTerrain;
    // Sparks of earlier cases may still be alive, so the difference is compared and not the total.
    const int sparks = Sparks();
    // Reaching x = 4 means the shot has passed the wall at 3, which ends the wait for the cases
    // that are expected to survive.
    ASSERT_TRUE(engine::test::StepUntil(m_scene.engine, [&] { return Gone(shot) || shot.GetTransform().Position().x > 4; }));
    Frames();
    EXPECT_EQ(Gone(shot), c.removed);
    EXPECT_EQ(Sparks() - sparks, c.removed ? 1 : 0);
    // A survivor is taken away silently, so it neither flies on into later cases nor adds a spark
    // to their counts.
    if (!Gone(shot)) shot.SilentSelfDestruct();
  }
}

TEST_F(ProjectileTest, TouchingTerrainEndsTheShotOnceWhateverAsksInTheFrame) {
  struct Case {
    const char* name;
    std::vector<int> layers;  // boxes overlapping the shot
    bool destroyOnTerrain;
    int callbacks;
  };
  // The row with layers 10 and 16 puts two blocks on the shot at once. Both contacts can ask for
  // its end, yet one callback and one spark are expected.
  const Case cases[] = {
      {"terrain", {10}, true, 1},
      {"a colliding level object", {16}, true, 1},
      {"terrain and a colliding level object at once", {10, 16}, true, 1},
      {"a level-object trigger", {12}, true, 0},
      {"terrain, ignored", {10}, false, 0},
      {"a solid shot against terrain", {10}, true, 1},
  };
  Projectile& solid = Template("solid shot");
  // With the trigger flag off the shot meets the block as a solid body, so this row covers the
  // collision path where the others cover the trigger path.
  solid.GetComponent<engine::BoxCollider>()->SetIsTrigger(false);
  // The block reaches up to 0.5 above the shot's centre and the moved volume starts at 2.9, so
  // only the shot's own collider touches. It is moved on the template, before any copy is taken.
  solid.GetTransform().Child(0).SetLocalPosition({0, 3, 0});  // its damage volume clear of the block
  float y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    y += 10;
    for (int layer : c.layers) m_scene.Box("block", {0, y, 0}, {1, 1, 1}, layer);
    if (m_template == nullptr) m_template = &Template();
    // The row is recognised by the start of its name. Renaming it would quietly run it with the
    // ordinary trigger shot.
    const bool solidShot = std::string(c.name).starts_with("a solid shot");
    Projectile& shot = Take(solidShot ? solid : *m_template, {0, y, 0});
    int callbacks = 0;
    shot.m_destroyOnTerrain = c.destroyOnTerrain;
    // Zero velocity keeps the shot inside the block, so the contact itself has to end it.
    shot.Init(hero, {0, 0}, [&callbacks] { ++callbacks; });
    const int sparks = Sparks();
    m_scene.Steps(2);
    Frames();
    EXPECT_EQ(callbacks, c.callbacks);
    EXPECT_EQ(Sparks() - sparks, c.callbacks);
    EXPECT_EQ(Gone(shot), c.callbacks == 1);
    if (!Gone(shot)) shot.SilentSelfDestruct();
  }
}

TEST_F(ProjectileTest, FarOffScreenShotsAreRemovedWithTheirEffect) {
  struct Case {
    const char* name;
    Vec3 at;
    bool camera;
    bool removed;
  };
  // The camera sees x in (-10, 10) and y in (-6, 6).
  FollowCameraStub& follow = m_scene.Object("follow camera").AddComponent<FollowCameraStub>();
  follow.view = engine::Bounds({0, 0, 0}, {20, 12, 20});
  // The limit lies 10 units outside the view, and reaching it counts as outside. To the right it
  // is 10 + 10 = 20, so 20.5 goes and 19.5 stays; to the left exactly -20 goes. Vertically it is 6
  // + 10 = 16, so -16.5 goes and 15.5 stays. Without a camera there is no view to measure from,
  // and even x = 500 stays.
  const Case cases[] = {
      {"10.5 beyond the right edge", {20.5f, 0, 0}, true, true},
      {"9.5 beyond the right edge", {19.5f, 0, 0}, true, false},
      {"exactly 10 beyond the left edge", {-20, 0, 0}, true, true},
      {"10.5 below the bottom edge", {0, -16.5f, 0}, true, true},
      {"9.5 above the top edge", {0, 15.5f, 0}, true, false},
      {"far away without a follow camera", {500, 0, 0}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.camera)
      IQuibCamera::Install(follow);
    else
      IQuibCamera::Uninstall(follow);
    Projectile& shot = Launch(c.at, {0, 0});
    const int sparks = Sparks();
    Frames(2);
    EXPECT_EQ(Gone(shot), c.removed);
    EXPECT_EQ(Sparks() - sparks, c.removed ? 1 : 0);
    if (!Gone(shot)) shot.SilentSelfDestruct();
  }

  // A shot that never launched neither sweeps nor leaves the screen.
  IQuibCamera::Install(follow);
  Projectile& placed = Take(*m_template, {100, 0, 0});
  Frames(2);
  EXPECT_FALSE(Gone(placed));
}

TEST_F(ProjectileTest, WithoutADestroyEffectItSaysSoAndIsStillRemoved) {
  engine::test::LogCapture log;
  Projectile& templ = Template();
  // Cleared on the template before the first copy is taken, so both shots below start without an
  // effect.
  templ.m_destroyEffect = {};
  Projectile& shot = Take(templ, {0, 0, 0});
  shot.Init(hero, {0, 0});
  shot.SelfDestruct();
  EXPECT_TRUE(shot.inPool());
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Warning, {"} Destroy effect is not set for projectile shot"}));

  // An effect template without its poolable named is found from the template.
  Projectile& withTemplate = Take(templ, {0, 0, 0});
  // Only the scene object is named here, and the poolable still has to be found on it. The warning
  // count staying at 1 shows that this second shot did not complain.
  withTemplate.m_destroyEffectTemplate = engine::Ref<SceneObject>(&m_spark->Object());
  withTemplate.Init(hero, {0, 0});
  withTemplate.SelfDestruct();
  EXPECT_EQ(Sparks(), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(ProjectileTest, AnEffectGoesBackToThePoolAfterFiveGameSeconds) {
  InstallPauseState();
  Projectile& shot = Launch({0, 0, 0}, {0, 0});
  shot.SelfDestruct();
  ASSERT_EQ(Sparks(), 1);
  engine::test::StepFrames(m_scene.engine, 290);  // 4.83 s
  EXPECT_EQ(Sparks(), 1);
  // 310 frames at 60 a second make 5.17 s, just past the five seconds, while the check before came
  // just short of them.
  engine::test::StepFrames(m_scene.engine, 20);
  EXPECT_EQ(Sparks(), 0);
}

TEST_F(ProjectileTest, APauseHoldsAGravityShotAndTheLaunchVelocityResumesIt) {
  InstallPauseState();
  Projectile& templ = Template();
  templ.GetComponent<engine::Rigidbody>()->SetUseGravity(true);
  Projectile& shot = Take(templ, {0, 0, 0});
  shot.m_destroyIfTooFarOffScreen = false;
  shot.Init(hero, {3, 0});
  engine::Rigidbody& body = *shot.GetComponent<engine::Rigidbody>();
  // Five steps of 0.02 s under a gravity of -20 build up a fall of about 2 units a second. That is
  // the speed which must be gone after the pause.
  m_scene.Steps(5);
  ASSERT_LT(body.Velocity().y, 0) << "falling before the pause";

  Pause(true);
  const Vec3 held = shot.GetTransform().Position();
  // 30 steps are 0.6 s, long enough for a body that still had velocity or gravity to move visibly.
  m_scene.Steps(30);
  EXPECT_EQ(shot.GetTransform().Position(), held);
  EXPECT_TRUE(body.IsKinematic());

  Pause(false);
  EXPECT_FALSE(body.IsKinematic());
  EXPECT_TRUE(body.UseGravity());
  // Resuming restores the velocity given to Init, (3, 0), and does not save and reload the body's
  // speed at the moment of the pause.
  EXPECT_EQ(body.Velocity(), Vec3(3, 0, 0)) << "the launch velocity, not the fall it had";
  m_scene.Steps(3);
  EXPECT_LT(shot.GetTransform().Position().y, held.y) << "gravity is back";

  // Launched during a pause, a shot stands still until the pause ends.
  Pause(true);
  // This shot is taken after the pause event was raised, so Init has to find out about the pause
  // by itself and keep the velocity until the pause ends.
  Projectile& late = Take(templ, {0, 5, 0});
  late.m_destroyIfTooFarOffScreen = false;
  late.Init(hero, {4, 0});
  m_scene.Steps(10);
  EXPECT_EQ(late.GetTransform().Position(), Vec3(0, 5, 0));
  Pause(false);
  EXPECT_EQ(late.GetComponent<engine::Rigidbody>()->Velocity(), Vec3(4, 0, 0));

  // Pooled while a pause holds it (a room change in a pause), the shot's next flight falls again.
  Pause(true);
  late.SilentSelfDestruct();
  // The pause ends while the shot lies in the pool. Whatever the pause did to its body must not
  // leak into the next flight.
  Pause(false);
  Projectile& again = Take(templ, {0, 5, 0});
  // The rest of the test means something only if the pool returns the very shot that was held; a
  // fresh copy would pass without proving anything.
  ASSERT_EQ(&again, &late);
  again.Init(hero, {1, 0});
  EXPECT_TRUE(again.GetComponent<engine::Rigidbody>()->UseGravity());
  EXPECT_FALSE(again.GetComponent<engine::Rigidbody>()->IsKinematic());
}

TEST_F(ProjectileTest, ALeftwardLaunchMirrorsUnlessTold) {
  struct Case {
    const char* name;
    float startX, vx;
    bool doNotRescaleX;
    float scaleX;
  };
  // A leftward launch makes the x scale negative and keeps its size: 2 becomes -2, and -2 stays
  // -2, which a plain sign flip would turn back to 2. A vertical launch has no leftward part, so
  // it leaves the scale alone.
  const Case cases[] = {
      {"left", 2, -5, false, -2},
      {"left, told not to", 2, -5, true, 2},
      {"right", 2, 5, false, 2},
      {"straight up", 2, 0, false, 2},
      {"left, already mirrored", -2, -5, false, -2},
  };
  Projectile& templ = Template();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Projectile& shot = Take(templ, {0, 0, 0});
    // The previous case may have mirrored this same pooled shot, so the starting scale is set
    // anew, and before Init, which does the mirroring.
    shot.GetTransform().SetLocalScale({c.startX, 1, 1});
    shot.m_doNotRescaleX = c.doNotRescaleX;
    shot.Init(hero, {c.vx, 1});
    EXPECT_FLOAT_EQ(shot.GetTransform().LocalScale().x, c.scaleX);
    shot.SilentSelfDestruct();
  }
}

TEST_F(ProjectileTest, AShotThatGoesOnHurtsEveryEnemyButCallsBackOnce) {
  struct Case {
    const char* name;
    bool destroyOnEnemy;
    float damage;
    int sparks, callbacks;
    bool removed;
  };
  // A shot that goes on leaves a spark at both enemies, but its callback reports the first hit
  // only. A shot that ends at the first enemy gives one of everything and is gone before the
  // second touch.
  const Case cases[] = {
      {"goes on", false, 2, 2, 1, false},
      {"ends at the first", true, 1, 1, 1, true},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x += 10;
    // The fixture's total would otherwise carry the hits of the previous case into this one.
    damage = Damage();
    HitBox& first = EnemyBox({x, 0, 0});
    HitBox& second = EnemyBox({x, 2, 0});
    if (m_template == nullptr) m_template = &Template();
    Projectile& shot = Take(*m_template, {x, 0, 0});
    shot.m_destroyOnEnemy = c.destroyOnEnemy;
    int callbacks = 0;
    shot.Init(hero, {0, 0}, [&callbacks] { ++callbacks; });
    const int sparks = Sparks();
    Touch(first, shot);
    if (!Gone(shot)) Touch(second, shot);
    EXPECT_FLOAT_EQ(damage.total, c.damage);
    EXPECT_EQ(Sparks() - sparks, c.sparks);
    EXPECT_EQ(callbacks, c.callbacks);
    EXPECT_EQ(Gone(shot), c.removed);
    if (!Gone(shot)) shot.SilentSelfDestruct();
  }
}

TEST_F(ProjectileTest, ARedirectedShotJoinsTheNewSourcesSideAndHurtsEachEnemyOnce) {
  Enemy& shooter = m_scene.Object("shooter", {5, 0, 0}, 23).AddComponent<Enemy>();
  HitBox& first = EnemyBox({10, 0, 0});
  HitBox& second = EnemyBox({12, 0, 0});
  HitBox& heroBox = m_scene.Box("hero box", {}, {1, 1, 1}, 9, true, &hero->Object()).Object().AddComponent<HitBox>();
  heroBox.Init(hero);
  // The hero reports to the same total as the enemies, so a hit on him would raise the expected 2
  // to 3.
  heroBox.GotHit.Add(damage, &Damage::Got);

  Projectile& shot = Launch({5, 0, 0}, {-4, 0}, &shooter);
  // Without this the first counted hit would end the shot, and the repeated touches below could
  // not be tried.
  shot.m_destroyOnEnemy = false;
  EXPECT_FALSE(shot.damageVolume()->isGoodGuy());
  Touch(first, shot);
  EXPECT_FLOAT_EQ(damage.total, 0) << "an enemy shot spares enemies";

  shot.Redirect(hero, {6, 1});
  // The template starts on layer 21. Taking the hero as source moves the shot to 22, and the
  // enemy's redirect at the end moves it back to 21.
  EXPECT_EQ(shot.Object().Layer(), 22);
  EXPECT_EQ(shot.velocity(), Vec2(6, 1));
  EXPECT_EQ(shot.GetComponent<engine::Rigidbody>()->Velocity(), Vec3(6, 1, 0));
  EXPECT_EQ(shot.shooter(), hero);
  EXPECT_TRUE(shot.damageVolume()->isGoodGuy());
  // Five touches are sent and two count: the repeats on the same enemy are ignored, and so is the
  // touch on the shot's new owner.
  for (HitBox* box : {&first, &first, &second, &second, &heroBox}) Touch(*box, shot);
  EXPECT_FLOAT_EQ(damage.total, 2) << "each enemy once, never the hero";

  // Sent back by an enemy, the shot is an enemy attack again by layer.
  shot.Redirect(&shooter, {-6, 0});
  EXPECT_EQ(shot.Object().Layer(), 21);
}

TEST_F(ProjectileTest, ARoomChangeClearsOnlyActiveShotsThatAskForIt) {
  m_scene.Object("projectiles").AddComponent<ProjectileManager>();
  ASSERT_NE(ProjectileManager::instance(), nullptr);
  Projectile& flying = Launch({0, 0, 0}, {0, 0});
  Projectile& stays = Launch({1, 0, 0}, {0, 0});
  stays.SetDestroyOnRoomChange(false);
  Projectile& pooled = Launch({2, 0, 0}, {0, 0});
  // This shot is already in the pool when the room changes. Returning it again would make the
  // count below 3, where the flying shot alone brings it from 1 to 2.
  pooled.SilentSelfDestruct();
  ASSERT_EQ(TemplatePool::instance()->CountFor(m_template), 1);

  EventBus::instance().Raise(RoomChangeEvent(engine::Ref<PixelRoom>()));
  EXPECT_TRUE(flying.inPool());
  EXPECT_FALSE(stays.inPool());
  EXPECT_TRUE(stays.Object().ActiveSelf());
  EXPECT_EQ(TemplatePool::instance()->CountFor(m_template), 2) << "the pooled one is not returned twice";
  EXPECT_EQ(Sparks(), 0) << "silently";
}

TEST_F(ProjectileTest, AShotLivingProjectileDiesAfterItsClipAndIsNotPooled) {
  LivingProjectile& templ = Template<LivingProjectile>("spore");
  SceneObject& art = m_scene.Object("art", {}, 0, &templ.Object());
  auto& anim = art.AddComponent<test::RecordedOvAnim>();
  anim.m_clips = {"fly", "pop"};
  templ.m_childAnim = engine::Ref<OvAnim>(&anim);
  templ.m_defaultClipName = "fly";
  templ.m_dieClipName = "pop";
  // The box starts on layer 0. Launching with an enemy as shooter must move it to 17, the layer
  // EnemyBox uses, and give it that enemy as owner.
  engine::BoxCollider& boxCollider = m_scene.Box("spore box", {}, {0.3f, 0.3f, 1}, 0, true, &templ.Object());
  templ.m_hitBox = engine::Ref<HitBox>(&boxCollider.Object().AddComponent<HitBox>());

  Enemy& shooter = m_scene.Object("shooter", {}, 23).AddComponent<Enemy>();
  LivingProjectile& shot = Take(templ, {0, 0, 0});
  shot.m_destroyIfTooFarOffScreen = false;
  shot.Init(&shooter, {0, 0});
  auto* played = dynamic_cast<test::RecordedOvAnim*>(shot.m_childAnim.Get());
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(played->m_backend.calls, std::vector<std::string>{"Play(fly)"});
  HitBox& box = *shot.m_hitBox.Get();
  EXPECT_EQ(box.owner(), &shooter);
  EXPECT_EQ(box.Object().Layer(), 17) << "an enemy's: the hero can hit it";

  // One hit kills the shot but does not remove it at once. It plays the die clip with hit box and
  // weapon detector off, so in that time it can neither be hit again nor hurt anyone.
  box.TakeDamage(DamageData(hero, 1));
  EXPECT_EQ(played->m_backend.calls.back(), "Play(pop)");
  EXPECT_FALSE(box.isEnabled());
  EXPECT_FALSE(shot.damageVolume()->isWeaponDetectorEnabled());
  engine::test::StepFrames(m_scene.engine, 50);  // 0.83 s of the 1 s clip
  EXPECT_FALSE(shot.Object().IsDestroyed());
  // 65 frames are 1.08 s, so the one-second clip is over by now.
  engine::test::StepFrames(m_scene.engine, 15);
  EXPECT_EQ(TemplatePool::instance()->CountFor(&templ), 0);
  // The template's own box has this name too, but it sits under a switched-off root and is not
  // found, so null means the copy's box is gone.
  EXPECT_EQ(engine::SceneManager::Current().FindObject("spore box"), nullptr) << "destroyed, not pooled";
}

TEST_F(ProjectileTest, AnOrbitCirclesTheParentEitherWay) {
  struct Case {
    const char* name;
    bool clockwise;
    Vec3 local;
  };
  // With radius 2 and angle 90 the clockwise result is (2 cos 90, 2 sin 90) = (0, 2). The other
  // direction swaps the two and gives (2, 0).
  const Case cases[] = {
      {"clockwise", true, {0, 2, 0}},
      {"the other way", false, {2, 0, 0}},
  };
  SceneObject& enemy = m_scene.Object("orb holder", {5, 5, 0}, 23);
  OrbitingProjectile& templ = Template<OrbitingProjectile>("orb");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrbitingProjectile& orb = Take(templ, {5, 5, 0});
    // The holder stands at (5, 5), and the checks read local positions, so its own place does not
    // enter the expected numbers.
    orb.GetTransform().SetParent(&enemy.GetTransform(), true);
    orb.radius = 2;
    orb.angle = 90;
    orb.clockwise = c.clockwise;
    // Switched on so that the check after the first frame can show that orbiting turns it off.
    orb.rotateWithVelocity = true;
    orb.m_destroyIfTooFarOffScreen = false;
    orb.Init(hero, {0, 0});  // no speed: the angle stays at 90 degrees
    Frames();
    EXPECT_NEAR(orb.GetTransform().LocalPosition().x, c.local.x, 1e-5f);
    EXPECT_NEAR(orb.GetTransform().LocalPosition().y, c.local.y, 1e-5f);
    EXPECT_FALSE(orb.rotateWithVelocity);
    EXPECT_TRUE(orb.IsOrbiting());
    orb.StopOrbiting();
    // A place the orbit could not produce with radius 2; if the orbit were still running, the next
    // frame would overwrite it.
    orb.GetTransform().SetLocalPosition({7, 7, 0});
    Frames();
    EXPECT_EQ(orb.GetTransform().LocalPosition(), Vec3(7, 7, 0)) << "no longer placed by the orbit";
    orb.SilentSelfDestruct();
  }
}

TEST_F(ProjectileTest, AnOrbitAdvancesByGameTimeTimesItsSpeed) {
  InstallPauseState();
  OrbitingProjectile& templ = Template<OrbitingProjectile>("orb");
  OrbitingProjectile& orb = Take(templ, {0, 0, 0});
  orb.radius = 1;
  orb.clockwise = true;
  orb.m_destroyIfTooFarOffScreen = false;
  // Keeps physics from carrying the shot along its launch velocity, which here serves only as the
  // speed of the turn.
  orb.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  orb.Init(hero, {3, 0});
  Frames();
  const float before = orb.angle;
  Frames(6);  // a tenth of a second
  // The angle grows by time times speed times 10, so a tenth of a second at speed 3 gives 0.1 * 3
  // * 10 = 3 degrees.
  EXPECT_NEAR(orb.angle - before, 0.1f * 3 * 10, 0.05f);
}

TEST_F(ProjectileTest, ASporeDriftsDownOnceItStopsRising) {
  ShroomProjectile& templ = Template<ShroomProjectile>("spore");
  templ.GetComponent<engine::Rigidbody>()->SetUseGravity(true);
  ShroomProjectile& spore = Take(templ, {0, 0, 0});
  spore.m_destroyIfTooFarOffScreen = false;
  spore.Init(hero, {0, 4});
  engine::Rigidbody& body = *spore.GetComponent<engine::Rigidbody>();
  // Launched at 4 against a gravity of 20, the spore rises for about 0.2 s. Three frames are 0.05
  // s, so it is still on its way up.
  Frames(3);
  EXPECT_GT(body.Velocity().y, 0) << "still rising";
  EXPECT_TRUE(body.UseGravity());
  ASSERT_TRUE(engine::test::StepUntil(m_scene.engine, [&] { return !body.UseGravity(); }));
  Frames();
  EXPECT_FLOAT_EQ(body.Velocity().y, -2);
  EXPECT_LE(std::fabs(body.Velocity().x), 0.5f);
  const float top = spore.GetTransform().Position().y;
  m_scene.Steps(25);  // half a second
  // Drifting at a steady 2 units a second for half a second brings it down by 1. With gravity
  // still acting it would fall much further.
  EXPECT_NEAR(spore.GetTransform().Position().y, top - 1, 0.05f);
}

TEST_F(ProjectileTest, AThrownShotIsACopyUnderItsParentAndIsNotPooled) {
  Projectile& templ = Template();
  Enemy& enemy = m_scene.Object("thrower", {3, 4, 0}, 23).AddComponent<Enemy>();
  enemy.GetTransform().SetRotation(engine::Quat::Euler(0, 0, 30));
  // The thrower is turned and doubled in size, so the checks can tell local values from world
  // ones: the local scale stays 1 in size, while the world rotation is zero and not the thrower's
  // 30 degrees.
  enemy.GetTransform().SetLocalScale({2, 2, 1});
  ProjectileGenerator& generator = enemy.Object().AddComponent<ProjectileGenerator>();
  EXPECT_EQ(generator.Throw(&enemy, {1, 0}, &enemy.GetTransform()), nullptr) << "no template";
  generator.projectileTemplate = engine::Ref<Projectile>(&templ);

  Projectile* shot = generator.Throw(&enemy, {-1, 0}, &enemy.GetTransform());
  ASSERT_NE(shot, nullptr);
  EXPECT_NE(shot, &templ);
  EXPECT_EQ(shot->GetTransform().Parent(), &enemy.GetTransform());
  EXPECT_EQ(shot->GetTransform().LocalPosition(), Vec3(0, 0, 0));
  EXPECT_FLOAT_EQ(shot->GetTransform().LocalScale().x, -1) << "unit scale, mirrored for a leftward throw";
  EXPECT_NEAR(shot->GetTransform().Rotation().z, 0, 1e-6f);
  EXPECT_TRUE(shot->initialized());
  EXPECT_EQ(shot->shooter(), &enemy);
  shot->SelfDestruct();
  // A thrown copy does not come from the pool, so its end is a destroy request and the pool count
  // stays at 0.
  EXPECT_TRUE(shot->Object().IsDestroyRequested());
  EXPECT_EQ(TemplatePool::instance()->CountFor(&templ), 0);
}

TEST_F(ProjectileTest, ATurningShotPointsItsUpAxisAlongItsVelocity) {
  struct Case {
    const char* name;
    Vec2 velocity;
    Vec3 up;
  };
  // The up axis is the velocity scaled to length 1: (-3, -3) divided by 4.243 gives -0.7071 on
  // both axes. A zero velocity has no direction, so the shot stays upright.
  const Case cases[] = {
      {"right", {5, 0}, {1, 0, 0}},
      {"down-left", {-3, -3}, {-0.70710678f, -0.70710678f, 0}},
      {"standing still", {0, 0}, {0, 1, 0}},
  };
  Projectile& templ = Template();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Projectile& shot = Take(templ, {0, 0, 0});
    shot.rotateWithVelocity = true;
    shot.m_doNotRescaleX = true;
    shot.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    shot.Init(hero, c.velocity);
    // Set on both sides of Init, so the body is kinematic when the frame runs, whatever the launch
    // does to it, and gravity cannot bend the velocity being followed.
    shot.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Frames();
    const Vec3 up = shot.GetTransform().Up();
    EXPECT_NEAR(up.x, c.up.x, 1e-5f);
    EXPECT_NEAR(up.y, c.up.y, 1e-5f);
    // Forward still points along z, so the shot was turned within the plane and not flipped over.
    EXPECT_NEAR(shot.GetTransform().Forward().z, 1, 1e-5f);
    shot.SilentSelfDestruct();
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

/// Shot templates are authored data: every field must be found under its authored name, and what is
/// left out must keep its default.
TEST_F(ProjectileTest, TemplatesAuthorEveryFieldByName) {
  engine::test::LogCapture log;
  OrbitingProjectile& orb = Template<OrbitingProjectile>("orb");
  // The flags shown here are the opposite of the defaults checked on the plain shot below, so a
  // name that failed to match would leave a wrong value behind.
  ASSERT_TRUE(engine::ReadRecordJson(R"({"m_doNotRescaleX": true, "m_destroyOnTerrain": false,
      "m_destroyIfTooFarOffScreen": false, "rotateWithVelocity": true, "m_destroyOnEnemy": false,
      "m_destroyOnRoomChange": false, "m_projectileParticles": [], "m_particles": [],
      "radius": 1.5, "angle": 30, "clockwise": true, "orbTag": "ring"})",
                                     orb, "orb.json"));
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << "every name is known";
  EXPECT_TRUE(orb.m_doNotRescaleX);
  EXPECT_FALSE(orb.m_destroyOnTerrain);
  EXPECT_FALSE(orb.m_destroyIfTooFarOffScreen);
  EXPECT_TRUE(orb.rotateWithVelocity);
  EXPECT_FALSE(orb.destroyOnEnemyHit());
  EXPECT_FALSE(orb.destroyOnRoomChange());
  EXPECT_FLOAT_EQ(orb.radius, 1.5f);
  EXPECT_FLOAT_EQ(orb.angle, 30);
  EXPECT_TRUE(orb.clockwise);
  EXPECT_EQ(orb.orbTag, "ring");

  LivingProjectile& living = Template<LivingProjectile>("living");
  ASSERT_TRUE(engine::ReadRecordJson(R"({"m_defaultClipName": "fly", "m_dieClipName": "pop"})", living, "living.json"));
  EXPECT_EQ(living.m_dieClipName, "pop");
  // The capture covers both records, so this also confirms that reading the living shot added
  // nothing to the log.
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);

  Projectile& plain = Template("plain");
  ASSERT_TRUE(engine::ReadRecordJson("{}", plain, "plain.json"));
  EXPECT_TRUE(plain.supportsPooling());
  EXPECT_FALSE(plain.m_doNotRescaleX);
  EXPECT_TRUE(plain.m_destroyOnTerrain);
  EXPECT_TRUE(plain.m_destroyIfTooFarOffScreen);
  EXPECT_FALSE(plain.rotateWithVelocity);
  EXPECT_TRUE(plain.destroyOnEnemyHit());
  EXPECT_TRUE(plain.destroyOnRoomChange());
}

}  // namespace
}  // namespace game
