// Timed spikes over the code-built hero: when they rise and sink for each way of starting them, cycling
// or not, repeating or not; and that they hurt only once the appear clip has run.
#include "objects/hazards/spikes_timed.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/doodads/doodad_parameter_components.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "objects/hazards/spikes_timed_parameters.h"
#include "tests/objects/hazards/hazards_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using test::TimedClipArt;

// Length in seconds given to the "appear" clip in MakeSpikes. The standing-hero test derives its
// wait from it, so both move together when it changes.
constexpr float APPEAR = 0.5f;

class SpikesTimedTest : public test::HazardsTest {
protected:
  // Filled by position in the case tables, so the order of the fields matters: swapping two of the
  // bools would still compile and silently change what each case tests.
  struct Setup {
    std::string activateId;
    bool startOnAwake = false;
    bool cycles = true;
    bool repeat = true;
    bool withTiming = true;
  };

  /// Timed spikes with their top at (x, 0.5) on the floor, art with 0.5 s appear and disappear clips,
  /// initialised with the parameters of `setup` (delays 2 and 1 s, interval 1 s, deactivation id "down").
  SpikesTimed& MakeSpikes(const Setup& setup, float x = 0.0f) {
    engine::SceneObject& placement = m_engine.CreateObjectAsleep("Placement");
    // Local list whose address goes to OnInit. The components it points to belong to the placement
    // object and outlive the call, but the list itself does not.
    std::vector<DoodadParameters*> parameters;
    if (setup.withTiming) {
      // The delays and the interval are not set here, so the times the tests expect rest on this
      // component's defaults.
      auto& timing = placement.AddComponent<SpikesTimedParameters>();
      timing.m_cyclesOnActivation = setup.cycles;
      timing.startOnAwake = setup.startOnAwake;
      parameters.push_back(&timing);
    }
    auto& ids = placement.AddComponent<ActiveDeactiveEventIdDoodadParameter>();
    ids.m_activeEventId = setup.activateId;
    ids.m_deactiveEventId = "down";
    parameters.push_back(&ids);
    auto& repeat = placement.AddComponent<RepeatableActionParameter>();
    repeat.m_repeatAction = setup.repeat;
    parameters.push_back(&repeat);
    m_engine.WakeTree(placement);

    TimedClipArt& art = ArtTemplate({{"appear", APPEAR}, {"disappear", 0.5f}});
    engine::SceneObject& o = m_engine.CreateObjectAsleep("SpikesTimed");
    o.GetTransform().SetPosition({x, 0.5f, 0});
    // The object sits at y = 0.5 and the box is 0.5 high, centred 0.25 lower, so the trigger spans
    // y from 0 to 0.5: resting on the floor, its top level with the object.
    TriggerBox(o, {1, 0.5f}, {0, -0.25f});
    engine::SceneObject& parent = m_engine.CreateObjectAsleep("ArtParent", &o);
    SpikesTimed& spikes = o.AddComponent<SpikesTimed>();
    spikes.m_repeatable = true;
    spikes.m_animTemplate = engine::Ref<OvAnim>(art);
    spikes.m_animParent = engine::Ref<engine::SceneObject>(parent);
    spikes.m_appearClipName = "appear";
    spikes.m_disappearClipName = "disappear";
    // "rise" and "sink" are the keys under which the sound test looks up the counts.
    spikes.m_activateSfx = MakeClip(0.05f, "rise");
    spikes.m_deactivateSfx = MakeClip(0.05f, "sink");
    m_engine.WakeTree(o);
    spikes.OnInit(&parameters);
    return spikes;
  }

  static void Raise(const std::string& id) { EventBus::instance().Raise(IdEvent(id)); }
};

// Steps each case for 11 s and records the time of every change of `visible`. In the first case
// the cycle gives a rise at 2, a sink at 3 and a rise at 4; "down" at 4.5 plus its 1 s delay then
// puts the sink at 5.5 instead of the cycle's 5, and "up" at 7.25 plus 2 s gives the rise at 9.25.
TEST_F(SpikesTimedTest, RiseAndSinkTimesFollowTheStartTheCycleAndTheRepeat) {
  struct Case {
    const char* name;
    Setup setup;
    std::vector<float> rises;
    std::vector<float> falls;
  };
  // Script: "up" at 0.25 s for the spikes that wait for their id, "down" at 4.5 s, "up" again at 7.25 s.
  // Delays: 2 s to rise, 1 s to sink; the cycle's half-period 1 s.
  const Case cases[] = {
      {"on awake, cycling, repeating", {"up", true, true, true}, {2.0f, 4.0f, 9.25f}, {3.0f, 5.5f, 10.25f}},
      {"on awake, cycling, once", {"up", true, true, false}, {2.0f}, {3.0f}},
      {"on awake, steady, repeating", {"up", true, false, true}, {2.0f, 9.25f}, {5.5f}},
      {"on awake, steady, once", {"up", true, false, false}, {2.0f}, {5.5f}},
      {"no activation id starts at once", {"", false, false, true}, {2.0f}, {5.5f}},
      {"by id, cycling, repeating", {"up", false, true, true}, {2.25f, 4.25f, 9.25f}, {3.25f, 5.5f, 10.25f}},
      {"by id, cycling, once", {"up", false, true, false}, {2.25f}, {3.25f}},
      {"by id, steady, repeating", {"up", false, false, true}, {2.25f, 9.25f}, {5.5f}},
      {"by id, steady, once", {"up", false, false, false}, {2.25f}, {5.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpikesTimed& spikes = MakeSpikes(c.setup, 5.0f);
    std::vector<float> rises, falls;
    bool was = spikes.visible;
    // 660 frames are 11 s: long enough for the last sink at 10.25, yet ending before a cycling
    // case would rise again at 11.25.
    for (int frame = 1; frame <= 660; ++frame) {
      const float before = float(frame - 1) / 60.0f;
      // The half-frame window avoids comparing floats for equality and picks one frame: 0.25 s is
      // matched at frame 16, whose start is 15/60. The event goes out before the step.
      if (!c.setup.startOnAwake && std::fabs(before - 0.25f) < 0.5f / 60.0f) Raise("up");
      if (std::fabs(before - 4.5f) < 0.5f / 60.0f) Raise("down");
      if (std::fabs(before - 7.25f) < 0.5f / 60.0f) Raise("up");
      Step();
      if (spikes.visible != was) (spikes.visible ? rises : falls).push_back(float(frame) / 60.0f);
      was = spikes.visible;
    }
    // The loops below index the expected lists by the recorded count, so a mismatch has to end the
    // test here.
    ASSERT_EQ(rises.size(), c.rises.size());
    ASSERT_EQ(falls.size(), c.falls.size());
    // Each delay is counted in frames of 1/60 s summed in floats: a step may come a frame late.
    for (std::size_t i = 0; i < rises.size(); ++i) EXPECT_NEAR(rises[i], c.rises[i], 4.5f / 60.0f) << "rise " << i;
    // The tolerance of 0.075 s stays well under the 0.25 s that separates a start on awake from a
    // start by id, so the two cannot be confused.
    for (std::size_t i = 0; i < falls.size(); ++i) EXPECT_NEAR(falls[i], c.falls[i], 4.5f / 60.0f) << "fall " << i;
    engine::DestroyNow(spikes.Object());
  }
}

TEST_F(SpikesTimedTest, SpikesRisingUnderAStandingHeroHurtHimOnceWhenTheAppearClipHasRun) {
  MakeQuib(1, 3);
  PastSetUpGrace();
  SpikesTimed& spikes = MakeSpikes({"", false, false, true});
  const float start = Health();
  engine::Collider& trigger = *spikes.GetComponent<engine::Collider>();
  EXPECT_FALSE(trigger.IsEnabled()) << "down after set-up";
  while (!spikes.visible) Step();
  // `visible` turns true as the rise begins, not when the clip ends. This runs 27 of the clip's 30
  // frames, and the loop below allows up to five more.
  StepSeconds(APPEAR - 3.0f / 60.0f);
  EXPECT_FALSE(trigger.IsEnabled()) << "telegraphing: the appear clip is still running";
  EXPECT_FLOAT_EQ(Health(), start);
  for (int i = 0; i < 5 && !trigger.IsEnabled(); ++i) Step();
  ASSERT_TRUE(trigger.IsEnabled());
  // Checked with no further step, so the hit must land by the frame in which the trigger is seen
  // enabled.
  EXPECT_FLOAT_EQ(Health(), start - 1.0f) << "hurt at once, without a new entry";
  Step(30);
  EXPECT_FLOAT_EQ(Health(), start - 1.0f) << "one hit, then his invulnerability";
}

TEST_F(SpikesTimedTest, SoundsPlayOnlyWithTheSpikesOnScreen) {
  struct Case {
    const char* name;
    bool camera;
    float x;
    int sounds;
  };
  // The stub's view is 30 wide round x = 0, so x = 5 lies inside it and x = 60 far outside.
  const Case cases[] = {{"on screen", true, 5.0f, 2}, {"off screen", true, 60.0f, 0}, {"no follow camera", false, 5.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The camera carries over from one case to the next, so it is made only once and destroyed for
    // the case without one.
    if (c.camera && m_camera == nullptr) MakeCamera();
    if (!c.camera && m_camera != nullptr) {
      engine::DestroyNow(m_camera->Object());
      m_camera = nullptr;
    }
    m_audio->played.clear();
    SpikesTimed& spikes = MakeSpikes({"", false, true, true}, c.x);
    // Rise at 2 s, sink at 3 s; the next rise would come at 4 s.
    StepSeconds(3.1f);   // one rise and one sink
    EXPECT_EQ(m_audio->played["rise"] + m_audio->played["sink"], c.sounds);
    engine::DestroyNow(spikes.Object());
  }
}

TEST_F(SpikesTimedTest, MissingPartsWarnAndOnlyMissingArtLeavesThemInert) {
  // Must exist before the spikes are made, since the warnings are logged while they initialise.
  engine::test::LogCapture log;
  SpikesTimed& noTiming = MakeSpikes({"", false, true, true, false});
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "} SpikedTimed was expecting to get SpikesTimedParameters passed to it!"));
  EXPECT_TRUE(noTiming.initted());

  engine::SceneObject& o = m_engine.CreateObjectAsleep("BareSpikes");
  TriggerBox(o, {1, 0.5f});
  SpikesTimed& bare = o.AddComponent<SpikesTimed>();
  m_engine.WakeTree(o);
  bare.OnInit(nullptr);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "} SpikesTimed is missing animation data."));
  EXPECT_FALSE(bare.initted());
  StepSeconds(3.0f);
  EXPECT_FALSE(bare.visible) << "uninitialised spikes never start their cycle";
}

TEST_F(SpikesTimedTest, APauseFreezesTheirTimers) {
  SpikesTimed& spikes = MakeSpikes({"", false, true, true});
  StepSeconds(1.0f);
  m_manager->Pause(true);
  StepSeconds(3.0f);
  EXPECT_FALSE(spikes.visible);
  m_manager->Pause(false);
  // 1 s before the pause and 1.05 s after it just pass the 2 s delay. Had the paused 3 s counted,
  // the spikes would already have been up at the check above.
  StepSeconds(1.05f);
  EXPECT_TRUE(spikes.visible) << "risen 2 s of unpaused time after set-up";
}

TEST_F(SpikesTimedTest, WithoutAGameplayManagerTheyCountTheGameAsRunning) {
  // Removed before the spikes are made, so their set-up runs without a manager as well as their
  // timers.
  engine::DestroyNow(m_manager->Object());
  m_manager = nullptr;
  SpikesTimed& spikes = MakeSpikes({"", false, true, true});
  StepSeconds(2.1f);
  EXPECT_TRUE(spikes.visible);
}

}  // namespace
}  // namespace game
