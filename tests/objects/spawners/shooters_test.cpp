// Shooters on the game clock: when they emit for their delay, interval, pauses, ids and the screen, and
// what a straight shooter fires.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/base/game_time.h"
#include "core/doodads/doodad_parameter_components.h"
#include "core/projectiles/projectile.h"
#include "engine/core/reflect/type_registry.h"
#include "core/register_core_types.h"
#include "engine/core/app/application.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/time/time.h"
#include "objects/logic/level_logic.h"
#include "objects/register_objects_types.h"
#include "objects/spawners/npc_shooter.h"
#include "objects/spawners/straight_shooter.h"
#include "tests/core/base/clock_test_support.h"
#include "tests/objects/logic/logic_fixture.h"
#include "tests/presentation/content_types.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using Times = std::vector<float>;
// The fixture's frame length as a float. ExpectTimes allows 2.5 of these as slack, and the id test
// uses half of one to pick out a single frame.
constexpr float FRAME = static_cast<float>(engine::test::FRAME);

/// Notes the engine time of each emission.
struct RecordingShooter final : ShooterDoodad {
  // The note is in engine time, which runs on while the game is paused, so a pause shows up here
  // as a later emission.
  void Spawn() override { times.push_back(engine::Time::time() - start); }
  // Recording sets this just before the shooter is woken and initialised, so the delay and the
  // noted times count from the same moment.
  float start = 0.0f;
  Times times;
};

// The values Parameters writes onto a placement. Left alone they give a first emission at 1 s and
// one every 2 s after it: 1, 3, 5 and so on.
struct ShooterSetup {
  float delay = 1.0f;
  float interval = 2.0f;
  std::string activateId;
  std::string deactivateId;
  bool onScreenOnly = false;
  bool repeat = true;
  // When false the placement gets no IntervalParameter at all and `interval` is ignored, which is
  // not the same case as an interval of zero.
  bool withInterval = true;
};

// A test describes a shooter with ShooterSetup. Parameters turns that into components on a
// placement object, and Shooter hangs the shooter under the placement and hands it those
// components through OnInit. Run then advances the engine frame by frame while its callback pauses
// the game, moves the shooter or raises ids, and ExpectTimes compares what a RecordingShooter
// noted. Shooters that really fire are checked by searching below the placement, since shots and
// enemies are made under the shooter's parent.
class ShooterTest : public engine::test::EngineTest {
protected:
  // The content path and the types are set up before a test loads a template, and the manager stub
  // is awake and has had a frame before the first shooter is made.
  ShooterTest() {
    m_engine.App().GetState().contentPath = std::string(QUIB_TEST_FIXTURES) + "/content";
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    test::RegisterContentTypes(registry);
    game::RegisterCoreTypes(registry);
    RegisterObjectsTypes(registry);
    // Registered by name so that the PlateEnemy template yields a stub whose calls the enemy
    // shooter test can count.
    registry.AddComponent<test::EnemyStub>("EnemyStub");
    engine::SceneObject& o = m_engine.CreateObjectAsleep("GameplayManager");
    m_manager = &o.AddComponent<test::GameplayManagerStub>();
    m_engine.WakeTree(o);
    Step();
  }

  /// The placement's parameter components for `s`, on a fresh placement object at `at`.
  std::vector<DoodadParameters*> Parameters(const ShooterSetup& s, engine::SceneObject*& placement, engine::Vec3 at) {
    // The placement is created asleep so that its components have their values before they wake.
    // It goes back through the reference because the caller needs it as the shooter's parent.
    placement = &m_engine.CreateObjectAsleep("Placement");
    placement->GetTransform().SetPosition(at);
    std::vector<DoodadParameters*> out;
    auto& delay = placement->AddComponent<DelayParameter>();
    delay.m_delayTimeInSeconds = s.delay;
    out.push_back(&delay);
    // Leaving the component out is how a test asks what a shooter does with no interval given.
    if (s.withInterval) {
      auto& interval = placement->AddComponent<IntervalParameter>();
      interval.m_interval = s.interval;
      out.push_back(&interval);
    }
    auto& ids = placement->AddComponent<ActiveDeactiveEventIdDoodadParameter>();
    ids.m_activeEventId = s.activateId;
    ids.m_deactiveEventId = s.deactivateId;
    out.push_back(&ids);
    auto& screen = placement->AddComponent<ShootOnlyWhenSeenByCameraParameter>();
    screen.m_value = s.onScreenOnly;
    out.push_back(&screen);
    auto& repeat = placement->AddComponent<RepeatableActionParameter>();
    repeat.m_repeatAction = s.repeat;
    out.push_back(&repeat);
    // The placement wakes before a shooter is hung beneath it, so the shooter finds an awake
    // parent.
    m_engine.WakeTree(*placement);
    return out;
  }

  // The order matters: the shooter is created asleep under its placement, `before` fills in its
  // fields, it wakes, and only then does OnInit hand it the parameters. With a delay of zero the
  // first emission can already come inside OnInit, so anything it needs has to be set in `before`.
  template <class T>
  T& Shooter(const ShooterSetup& s, engine::Vec3 at = {}, const std::function<void(T&)>& before = {}) {
    engine::SceneObject* placement = nullptr;
    const std::vector<DoodadParameters*> parameters = Parameters(s, placement, at);
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Shooter", placement);
    T& shooter = o.AddComponent<T>();
    if (before) before(shooter);
    m_engine.WakeTree(o);
    // The vector is local and ends with this call, so a shooter may keep the component pointers,
    // which the placement owns, but not the pointer to the list.
    shooter.OnInit(&parameters);
    return shooter;
  }
  // The start time is taken in `before`, ahead of OnInit, so that even an emission made during
  // initialisation would be measured from it.
  RecordingShooter& Recording(const ShooterSetup& s, engine::Vec3 at = {}) {
    return Shooter<RecordingShooter>(s, at, [](RecordingShooter& r) { r.start = engine::Time::time(); });
  }

  /// Steps until `seconds` of engine time have passed, calling `each` before every frame with the time.
  void Run(float seconds, float start, const std::function<void(float)>& each = {}) {
    // The loop ends on the first frame at or past `seconds`. Tests therefore stop about half a
    // second after the last expected emission, well before the next one is due.
    while (engine::Time::time() - start < seconds) {
      if (each) each(engine::Time::time() - start);
      Step();
    }
  }

  // The counts must match exactly, so an extra emission fails as surely as a missing one.
  // ASSERT_EQ leaves only this function, which keeps the loop from reading past the shorter list,
  // while the calling test goes on.
  static void ExpectTimes(const Times& got, const Times& expected) {
    ASSERT_EQ(got.size(), expected.size()) << ::testing::PrintToString(got);
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 2.5f * FRAME) << i;
  }

  test::GameplayManagerStub* m_manager = nullptr;
};

TEST_F(ShooterTest, EmissionsFollowTheDelayAndIntervalOfGameTime) {
  struct Case {
    const char* name;
    float pauseFrom, pauseFor;
    float runFor;
    Times expected;
  };
  // Pausing at 2 s leaves 1 s of the interval that began at 1 s. Four seconds later, at 6 s, that
  // remainder runs on, giving 7 and then 9. In the last case half of the 1 s delay is left at 0.5
  // s, the game resumes at 1.5 s, and the emissions fall at 2 and 4.
  const Case cases[] = {
      {"unpaused", 0.0f, 0.0f, 5.5f, {1, 3, 5}},
      {"a 4 s pause after the first shifts the later ones", 2.0f, 4.0f, 9.5f, {1, 7, 9}},
      {"a pause during the delay lengthens it", 0.5f, 1.0f, 4.5f, {2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingShooter& shooter = Recording({});
    // The pause is set anew on every frame, so it begins and ends by itself as the time crosses
    // the two limits.
    Run(c.runFor, shooter.start, [&](float t) { m_manager->Pause(c.pauseFor > 0 && t >= c.pauseFrom && t < c.pauseFrom + c.pauseFor); });
    m_manager->Pause(false);
    ExpectTimes(shooter.times, c.expected);
    // Each case makes its own shooter, and the old one is removed at once so that it does not go
    // on running beside the next.
    engine::DestroyNow(&shooter.Object());
  }
}

// The emission due at 3 s is dropped rather than put off. If it were only delayed it would appear
// at about 3.5 s, when the shooter is back in view, and the later times would move with it.
TEST_F(ShooterTest, AShooterLimitedToTheScreenSkipsAnEmissionDueOffScreen) {
  engine::SceneObject& cameraObject = m_engine.CreateObjectAsleep("Camera");
  cameraObject.AddComponent<test::ShooterCameraStub>();   // the view: x -10 .. 10, y -6 .. 6
  m_engine.WakeTree(cameraObject);
  ShooterSetup s;
  s.onScreenOnly = true;
  RecordingShooter& shooter = Recording(s);
  Run(7.5f, shooter.start, [&](float t) {
    // The window holds the 3 s emission and none of the others, so the rhythm of 1, 5 and 7 shows
    // that the interval kept counting off screen.
    const bool away = t >= 2.5f && t < 3.5f;
    shooter.GetTransform().SetPosition({away ? 10.0f : 0.0f, 0, 0});   // on the edge is off screen
  });
  ExpectTimes(shooter.times, {1, 5, 7});
}

// Both shooters have the same timing and differ only in the screen limit. At 1.5 s the emission
// due at 1 s has passed and the next, at 3 s, is still ahead.
TEST_F(ShooterTest, WithoutAFollowCameraNothingIsOnScreen) {
  ShooterSetup limited;
  limited.onScreenOnly = true;
  RecordingShooter& quiet = Recording(limited);
  RecordingShooter& loud = Recording({});
  Run(1.5f, quiet.start);
  EXPECT_TRUE(quiet.times.empty());
  EXPECT_EQ(loud.times.size(), 1u) << "a shooter not limited to the screen does not ask";
}

// Switching on starts with the delay, so "on" at 1 s gives 2 and 4. "off" at 4.5 s cancels the
// emission due at 6, and "on" at 6 s begins again with the delay and gives 7. A restart by the
// repeated "on" at 6.5 s would have moved that to 7.5.
TEST_F(ShooterTest, IdsStartAndStopTheCycleFromTheDelay) {
  ShooterSetup s;
  s.activateId = "on";
  s.deactivateId = "off";
  RecordingShooter& shooter = Recording(s);
  EXPECT_FALSE(shooter.activated());
  Run(8.5f, shooter.start, [&](float t) {
    // Frame times rarely hit a round number exactly. A window one frame wide around the moment
    // lets a single frame match, so the id is raised once.
    if (std::fabs(t - 1.0f) < FRAME / 2) RaiseId("on");
    if (std::fabs(t - 4.5f) < FRAME / 2) RaiseId("off");
    if (std::fabs(t - 6.0f) < FRAME / 2) RaiseId("on");
    if (std::fabs(t - 6.5f) < FRAME / 2) RaiseId("on");   // already on: no restart
  });
  ExpectTimes(shooter.times, {2, 4, 7});
}

TEST_F(ShooterTest, ActivationEdgeCases) {
  ShooterSetup same;
  same.activateId = "flip";
  same.deactivateId = "flip";
  // The id is raised twice because a shooter that treated it as a toggle would be on after the
  // first and off again after the second.
  RecordingShooter& both = Recording(same);
  RaiseId("flip");
  RaiseId("flip");
  EXPECT_TRUE(both.activated()) << "one id equal to both only activates";

  // No frame is stepped before the check, so the shooter has to be on as soon as OnInit returns.
  RecordingShooter& free = Recording({});
  EXPECT_TRUE(free.activated()) << "no activate id: on from the start";
  ShooterSetup offOnly;
  offOnly.deactivateId = "stop";
  RecordingShooter& stoppable = Recording(offOnly);
  RaiseId("stop");
  RaiseId("");
  EXPECT_FALSE(stoppable.activated()) << "and once switched off it stays off";
}

// The interval is read straight after OnInit, since that is where it is corrected. Zero, a
// negative value and a missing parameter all become 3 when the shooter repeats, 0.5 is kept, and a
// shooter that fires once keeps its zero because it never waits for a second emission.
TEST_F(ShooterTest, IntervalsOfZeroOrLessBecomeThreeWhenRepeating) {
  struct Case {
    bool withInterval, repeat;
    float interval, expected;
  };
  for (const Case c : {Case{true, true, 0.0f, 3.0f}, Case{true, true, -1.0f, 3.0f}, Case{true, false, 0.0f, 0.0f},
                       Case{true, true, 0.5f, 0.5f}, Case{false, true, 0.0f, 3.0f}}) {
    ShooterSetup s;
    s.withInterval = c.withInterval;
    s.repeat = c.repeat;
    s.interval = c.interval;
    EXPECT_EQ(Recording(s).interval, c.expected) << c.interval << (c.repeat ? " repeating" : " once");
  }
}

// With a delay of zero the shot is made inside OnInit, so the test looks for it without stepping a
// frame. At speed 4 and a spawn point turned by 30 degrees the unmirrored velocity is about (3.46,
// 2).
TEST_F(ShooterTest, AStraightShooterFiresAlongItsSpawnPointMirroredByItsParent) {
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "not mirrored");
    ShooterSetup s;
    s.delay = 0.0f;
    s.repeat = false;
    StraightShooter& shooter = Shooter<StraightShooter>(s, {}, [&](StraightShooter& sh) {
      // The flip goes on the placement before the shooter wakes, because the direction is already
      // needed when OnInit fires.
      if (mirrored) sh.GetTransform().Parent()->SetLocalScale({-1, 1, 1});
      engine::SceneObject& point = m_engine.CreateObjectAsleep("SpawnPoint", &sh.Object());
      point.GetTransform().SetRotation(engine::Quat::Euler(0, 0, 30));
      sh.m_projectileSpawnPoint = engine::Ref<engine::SceneObject>(point);
      sh.m_projectileSpeed = 4.0f;
      sh.m_projectileTemplate = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/Shot.json");
    });
    EXPECT_EQ(shooter.fireLeft(), mirrored);
    // The search starts at this round's own placement, so a shot left over from the other round is
    // not counted.
    std::vector<Projectile*> shots = shooter.GetTransform().Parent()->Object().GetComponentsInChildren<Projectile>();
    ASSERT_EQ(shots.size(), 1u) << "parented to the shooter's parent";
    const engine::Vec3 right = shooter.m_projectileSpawnPoint.Get()->GetTransform().Right();
    EXPECT_NEAR(shots[0]->velocity().x, (mirrored ? -4.0f : 4.0f) * right.x, 1e-4f);
    EXPECT_NEAR(shots[0]->velocity().y, 4.0f * right.y, 1e-4f) << "the vertical part is not mirrored";
    // This guards the check above: with a level spawn point the vertical part would be zero, and
    // mirrored or not would look the same.
    EXPECT_GT(right.y, 0.1f);
  }
}

TEST_F(ShooterTest, AStraightShooterWithoutProjectilesWarnsAndGoesOn) {
  // Capturing starts before the shooter exists because the warning about its art comes while it is
  // being set up.
  engine::test::LogCapture log;
  ShooterSetup s;
  s.delay = 0.0f;
  s.interval = 1.0f;
  // No `before` is passed, so the spawn point and the projectile template stay unset.
  StraightShooter& shooter = Shooter<StraightShooter>(s);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "StraightShooter cannot create its art"));
  const float start = engine::Time::time();
  Run(2.5f, start);
  const std::string warning = " StraightShooter cannot fire a projectile because the projectiles are not set up properly.";
  int warnings = 0;
  // The text is searched for first, and a match proves that the line is not empty before front()
  // is read. The brace check wants a prefix ahead of the message.
  for (const std::string& line : log.Texts(engine::LogLevel::Warning))
    if (line.find(warning) != std::string::npos && line.front() == '{') ++warnings;
  EXPECT_EQ(warnings, 3) << "at 0, 1 and 2 s";
  EXPECT_TRUE(shooter.activated());
}

// The camera is made after the shooter and no frame is stepped between the checks, so both the
// camera and the position have to be looked up at each call. The view reaches from x = -10, which
// is why that value already counts as outside.
TEST_F(ShooterTest, AStraightShooterWithoutArtFallsBackToItsPositionOnScreen) {
  ShooterSetup s;
  s.onScreenOnly = true;
  StraightShooter& shooter = Shooter<StraightShooter>(s);
  EXPECT_FALSE(shooter.IsOnScreen()) << "no art and no follow camera";
  engine::SceneObject& cameraObject = m_engine.CreateObjectAsleep("Camera");
  cameraObject.AddComponent<test::ShooterCameraStub>();
  m_engine.WakeTree(cameraObject);
  EXPECT_TRUE(shooter.IsOnScreen());
  shooter.GetTransform().SetPosition({-10.0f, 0, 0});
  EXPECT_FALSE(shooter.IsOnScreen()) << "strictly inside";
}

// The placement is at x = 2 and the spawn point 1 to its right, so the enemy belongs at x = 3. It
// is made during OnInit, as the delay is zero.
TEST_F(ShooterTest, AnEnemyShooterFiresAnEnemyGivenTheShootersOwnParameters) {
  ShooterSetup s;
  s.delay = 0.0f;
  s.repeat = false;
  NpcShooter& shooter = Shooter<NpcShooter>(s, {2, 3, 0}, [&](NpcShooter& sh) {
    engine::SceneObject& point = m_engine.CreateObjectAsleep("SpawnPoint", &sh.Object());
    point.GetTransform().SetLocalPosition({1, 0, 0});
    sh.m_projectileSpawnPoint = engine::Ref<engine::SceneObject>(point);
    sh.m_npcTemplate = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/PlateEnemy.json");
  });
  std::vector<test::EnemyStub*> enemies =
      shooter.GetTransform().Parent()->Object().GetComponentsInChildren<test::EnemyStub>();
  ASSERT_EQ(enemies.size(), 1u) << "not pooled: made under the shooter's parent";
  EXPECT_NEAR(enemies[0]->GetTransform().Position().x, 3.0f, 1e-5f) << "at the spawn point";
  EXPECT_EQ(enemies[0]->inits, 1);
  EXPECT_NE(enemies[0]->GetParameter<DelayParameter>(), nullptr) << "the shooter's placement components";

  // This capture opens after the first shooter is done, so the count of one belongs to the second,
  // which has neither a template nor a spawn point and fires only once.
  engine::test::LogCapture log;
  Shooter<NpcShooter>(s);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "NpcShooter cannot fire an enemy"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "its missing art is silent";
}

}  // namespace
}  // namespace game
