/*
 * Exercises particle systems, trails and lines: repeatable simulation, playback states, what
 * reaches the draw list, and defaults kept when settings are read from JSON. Step() advances the
 * scene and also refreshes World().List(), while Frame() returns a new list directly. Particle
 * tests copy the live particles with Snapshot() and compare the copies with Same(), so a later
 * step cannot alter what was recorded.
 */
#include <gtest/gtest.h>

#include "engine/core/reflect/json_field_reader.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "render_test_support.h"
#include "tests/support/log_capture.h"

namespace engine::test {
namespace {

class EffectsTest : public RenderTest {
protected:
  // The seed and the emission settings are applied before any Step(), so the first particle
  // already follows them. At 30 particles per second and a lifetime of 1 second, a system levels
  // off near 30 live particles.
  ParticleSystem& AddSystem(const std::string& name, std::uint32_t seed) {
    SceneObject& o = SceneObject::Create(name);
    ParticleSystem& p = o.AddComponent<ParticleSystem>();   // plays on awake
    p.SetSeed(seed);
    p.SetEmissionRate(30);
    p.SetStartLifetime(1.0f);
    p.SetGravityModifier(0.5f);
    return p;
  }
};

std::vector<Particle> Snapshot(const ParticleSystem& p) {
  std::vector<Particle> out;
  p.GetParticles(out);
  return out;
}

// Compares exactly, without a tolerance, because equal seeds must give identical floats. Size and
// colour are not compared, so a difference only there goes unnoticed.
bool Same(const std::vector<Particle>& a, const std::vector<Particle>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(a[i].position == b[i].position) || !(a[i].velocity == b[i].velocity) ||
        a[i].remainingLifetime != b[i].remainingLifetime)
      return false;
  return true;
}

TEST_F(EffectsTest, SameSeedGivesTheSameParticlesFrameForFrame) {
  ParticleSystem& a = AddSystem("A", 7);
  ParticleSystem& b = AddSystem("B", 7);
  ParticleSystem& c = AddSystem("C", 8);
  bool everDiffered = false;
  for (int frame = 0; frame < 100; ++frame) {
    Step();
    ASSERT_TRUE(Same(Snapshot(a), Snapshot(b))) << "frame " << frame;
    // Different seeds need to differ in only one frame: before anything is emitted both snapshots
    // are empty and count as the same.
    everDiffered = everDiffered || !Same(Snapshot(a), Snapshot(c));
  }
  EXPECT_GT(a.particleCount(), 20);
  EXPECT_TRUE(everDiffered);
}

TEST_F(EffectsTest, PauseStopClearAndSimulate) {
  ParticleSystem& p = AddSystem("P", 1);
  Step(10);
  EXPECT_TRUE(p.isPlaying());
  const int count = p.particleCount();
  ASSERT_GT(count, 0);

  p.Pause();
  EXPECT_FALSE(p.isPlaying());
  EXPECT_TRUE(p.isPaused());
  const std::vector<Particle> held = Snapshot(p);
  Step(5);
  EXPECT_TRUE(Same(Snapshot(p), held)) << "nothing moves while paused";
  p.Play();
  EXPECT_TRUE(p.isPlaying());

  // Stopping only ends emission. The system counts as playing until its last particle dies, and
  // only then does isStopped() hold, which is why the steps below must outlast the 1 second
  // lifetime.
  p.Stop();
  EXPECT_FALSE(p.isEmitting());
  EXPECT_TRUE(p.isPlaying()) << "live particles finish their lifetime";
  Step(3);
  EXPECT_GT(p.particleCount(), 0);
  Step(70);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_TRUE(p.isStopped());

  p.Play();
  Step(5);
  p.Clear();
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_TRUE(p.isPlaying()) << "clearing keeps emitting";

  // Simulate() restarts from zero, runs the given time and leaves the system paused. The earlier
  // play time does not add up: time() is 0.5, and 30 per second over 0.5 seconds gives 15
  // particles.
  p.Simulate(0.5f);
  EXPECT_TRUE(p.isPaused());
  EXPECT_NEAR(p.time(), 0.5f, 1e-4f);
  EXPECT_EQ(p.particleCount(), 15);
  const std::vector<Particle> once = Snapshot(p);
  // Equal results mean that the random sequence starts over along with the clock.
  p.Simulate(0.5f);
  EXPECT_TRUE(Same(Snapshot(p), once)) << "a restarted simulation repeats";
}

TEST_F(EffectsTest, SetParticlesRoundTripsAndPlaysAdvanceChildren) {
  ParticleSystem& p = AddSystem("Parent", 3);
  SceneObject& child = SceneObject::Create("Child", &p.Object());
  ParticleSystem& c = child.AddComponent<ParticleSystem>();
  // Nothing has been stepped yet, so there are no live particles to wait for and both systems are
  // stopped at once. The child follows because Stop() reaches children by default.
  p.Stop();
  EXPECT_TRUE(c.isStopped());
  std::vector<Particle> mine(2);
  mine[0].position = {1, 2, 0};
  mine[0].color = Color(1, 0, 0, 0.5f);
  mine[1].size = 3;
  mine[1].remainingLifetime = 0.25f;
  p.SetParticles(mine, 2);
  const std::vector<Particle> back = Snapshot(p);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].position, Vec3(1, 2, 0));
  EXPECT_EQ(back[0].color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(back[1].size, 3.0f);
  p.Play(false);
  EXPECT_TRUE(p.isPlaying());
  EXPECT_TRUE(c.isStopped()) << "withChildren false leaves the child";
  // Pause() also includes children by default, and it moves even a stopped child to paused.
  p.Pause();
  EXPECT_TRUE(c.isPaused());
}

TEST_F(EffectsTest, ParticlesWithoutTextureDrawAsSoftSquares) {
  AddCamera("Main");
  ParticleSystem& p = AddSystem("Sparks", 5);
  Step(10);
  const DrawItemInfo* item = World().List().FindItem("Sparks");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(World().List().ArtName(*item), "Default-Particle");
  // Missing particle texture is a normal case with its own default art, so the item must not be
  // marked as a placeholder.
  EXPECT_FALSE(item->placeholder);
  (void)p;
}

TEST_F(EffectsTest, TrailTimeBoundsWhatShows) {
  AddCamera("Main");
  SceneObject& o = SceneObject::Create("Comet");
  TrailRenderer& trail = o.AddComponent<TrailRenderer>();
  trail.SetTime(0.1f);
  for (int i = 0; i < 30; ++i) {
    o.GetTransform().SetPosition({float(i) * 0.1f - 1.5f, 0, 0});
    Step();
  }
  EXPECT_NE(World().List().FindItem("Comet"), nullptr);
  // Thirty steps each moved the object by 0.1, so without expiry there would be far more points
  // than 8.
  EXPECT_LE(trail.pointCount(), 8) << "points older than time vanish";
  trail.SetTime(0);
  // The object moves once more, so an empty result comes from the zero time and not from standing
  // still.
  o.GetTransform().SetPosition({2, 0, 0});
  Step();
  EXPECT_EQ(World().List().FindItem("Comet"), nullptr) << "time 0 shows nothing";
  trail.SetTime(1);
  trail.Clear();
  EXPECT_EQ(trail.pointCount(), 0);
}

TEST_F(EffectsTest, LineWithTwoPointsDrawsOneSegment) {
  AddCamera("Main");
  LineRenderer& line = SceneObject::Create("Road").AddComponent<LineRenderer>();
  line.SetPositionCount(2);
  line.SetPosition(0, {-1, 0, 0});
  line.SetPosition(1, {1, 1, 0});
  line.SetStartWidth(0.2f);
  EXPECT_EQ(line.positionCount(), 2);
  EXPECT_EQ(line.GetPosition(1), Vec3(1, 1, 0));
  const DrawList& list = Frame();
  ASSERT_NE(list.FindItem("Road"), nullptr);
  std::size_t indices = 0;
  for (const DrawCommand& c : list.Commands())
    if (c.kind == DrawCommandKind::Triangles) indices += c.indexCount;
  // One segment is a quad of two triangles, three indices each.
  EXPECT_EQ(indices, 6u);
  const Bounds b = line.bounds();
  // Bounds extend past the points by half the start width: -1 - 0.1 on the left and 1 + 0.1 at the
  // top.
  EXPECT_NEAR(b.Min().x, -1.1f, 1e-5f);
  EXPECT_NEAR(b.Max().y, 1.1f, 1e-5f);
  // A single point spans no segment, so the item disappears from the list.
  line.SetPositionCount(1);
  EXPECT_EQ(Frame().FindItem("Road"), nullptr);
}

TEST_F(EffectsTest, StripRenderersReadTheirRampAndKeepTheirOwnDefaults) {
  // Each file names only what it changes; the rest must stay at that renderer's own default.
  LineRenderer& line = SceneObject::Create("Road").AddComponent<LineRenderer>();
  TrailRenderer& trail = SceneObject::Create("Comet").AddComponent<TrailRenderer>();
  test::LogCapture log;
  ASSERT_TRUE(ReadRecordJson(R"({"endWidth": 0.4, "startColor": [1, 0, 0, 1]})", line, "road.json"));
  ASSERT_TRUE(ReadRecordJson(R"({"startWidth": 2, "endColor": [0, 0, 1, 0.5], "time": 3})", trail, "comet.json"));
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);

  // The two renderers share field names but not defaults: an unnamed line start width stays 0.1,
  // while an unnamed trail end width stays 0.
  EXPECT_FLOAT_EQ(line.startWidth(), 0.1f);
  EXPECT_FLOAT_EQ(line.endWidth(), 0.4f);
  EXPECT_EQ(line.startColor(), Color(1, 0, 0, 1));
  EXPECT_EQ(line.endColor(), Color::White());

  EXPECT_FLOAT_EQ(trail.startWidth(), 2.0f);
  EXPECT_FLOAT_EQ(trail.endWidth(), 0.0f);
  EXPECT_EQ(trail.startColor(), Color::White());
  EXPECT_EQ(trail.endColor(), Color(0, 0, 1, 0.5f));
  EXPECT_FLOAT_EQ(trail.time(), 3.0f);
}

}  // namespace
}  // namespace engine::test
