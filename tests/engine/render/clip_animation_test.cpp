/*
 * Exercises ClipAnimation, which plays keyframed clips onto the fields of components. Clips are
 * parsed from JSON against the type registry and added by name; Play then picks a state, and each
 * Advance moves its time, writes the curve values and fires the events passed on the way. Sample
 * writes the values at the current time without moving it. Most tests call Advance directly with
 * exact step lengths, so the expected numbers don't depend on frame timing. A test component with
 * a few fields and one operation shows the effects.
 */
#include <gtest/gtest.h>

#include "engine/core/reflect/field_sink.h"
#include "engine/render/clip_animation.h"
#include "render_test_support.h"
#include "tests/support/log_capture.h"

namespace engine::test {
namespace {

/// A component with animatable fields and a named operation.
class Lamp final : public Component {
public:
  // The names given here are what a clip's "property" refers to; a curve for a name that isn't
  // added can't be resolved.
  void Fields(FieldSink& f) {
    f.Add("m_brightness", m_brightness);
    f.Add("m_tint", m_tint);
    f.Add("m_on", m_on);
  }
  void Ping(int n) { pings.push_back(n); }
  // Starts at -1, which no clip in these tests produces, so an untouched field is easy to tell
  // from an animated one.
  float m_brightness = -1.0f;
  Color m_tint = Color::White();
  bool m_on = false;
  std::vector<int> pings;
};

class ClipAnimationTest : public RenderTest {
protected:
  ClipAnimationTest() {
    // The component and its operation must be registered before a clip is parsed, because event
    // names are looked up in this registry at load time.
    TypeRegistry& r = m_engine.Service<TypeRegistry>();
    r.AddComponent<Lamp>("Lamp");
    RegisterOperation<Lamp>(r, "Ping", &Lamp::Ping);
    SceneObject& o = SceneObject::Create("Lamp");
    m_lamp = &o.AddComponent<Lamp>();
    m_anim = &o.AddComponent<ClipAnimation>();
  }
  // The body holds no name, so the clip takes it from the file part of the path: "wipe" becomes
  // wipe.json and is later played as "wipe".
  std::shared_ptr<AnimationClip> Clip(const std::string& name, const std::string& body) {
    return AnimationClip::Parse(body, "data/resources/Clips/" + name + ".json", &m_engine.Service<TypeRegistry>());
  }
  /// A 1-second clip ramping brightness from `a` to `b`.
  std::shared_ptr<AnimationClip> Ramp(const std::string& name, float a, float b, const char* wrap = "Once") {
    // Two keys, at 0 and 1 second, make the value a straight line: with a = 0 and b = 10 the
    // brightness is ten times the clip time.
    return Clip(name, R"({"length": 1, "wrapMode": ")" + std::string(wrap) +
                          R"(", "curves": [{"component": "Lamp", "property": "m_brightness", "keys": [[0, )" +
                          std::to_string(a) + "], [1, " + std::to_string(b) + "]]}]}");
  }
  Lamp* m_lamp;
  ClipAnimation* m_anim;
};

struct WrapCase {
  const char* wrap;
  float value;
  bool playing;
};

TEST_F(ClipAnimationTest, WrapModesAtTheEnd) {
  // Five steps of 0.25 bring each 1-second clip to 1.25 seconds. Loop wraps to 0.25 and gives 2.5;
  // PingPong has turned round and is at 0.75, giving 7.5. Once and ClampForever both show the last
  // value, 10, but ClampForever still counts as playing.
  const WrapCase cases[] = {
      {"Once", 10, false}, {"Loop", 2.5f, true}, {"PingPong", 7.5f, true}, {"ClampForever", 10, true}};
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.wrap);
    m_anim->AddClip(Ramp(c.wrap, 0, 10, c.wrap));
    ASSERT_TRUE(m_anim->Play(c.wrap));
    for (int i = 0; i < 5; ++i) m_anim->Advance(0.25f);
    EXPECT_NEAR(m_lamp->m_brightness, c.value, 1e-4f);
    EXPECT_EQ(m_anim->IsPlaying(c.wrap), c.playing);
    if (!c.playing) {
      EXPECT_EQ((*m_anim)[c.wrap]->time, 0.0f) << "a finished Once state returns to time 0";
    }
    // Ends the modes that would play on, so the next case is not mixed with this one.
    m_anim->Stop();
  }
}

TEST_F(ClipAnimationTest, ReversePlayRunsFromTheEndToZeroAndStops) {
  m_anim->AddClip(Ramp("wipe", 0, 10));
  ClipState* s = (*m_anim)["wipe"];
  s->speed = -1.0f;
  m_anim->Play("wipe");
  // With a negative speed, starting at time 0 would finish at once, so Play begins at the clip's
  // end.
  EXPECT_FLOAT_EQ(s->time, 1.0f);
  m_anim->Advance(0.5f);
  EXPECT_NEAR(m_lamp->m_brightness, 5.0f, 1e-4f);
  EXPECT_NEAR(s->normalizedTime(), 0.5f, 1e-5f);
  // 0.6 is more than the 0.5 left, so the time is held at 0 and the value there is still written
  // before the clip stops.
  m_anim->Advance(0.6f);
  EXPECT_NEAR(m_lamp->m_brightness, 0.0f, 1e-4f);
  EXPECT_FALSE(m_anim->isPlaying());
}

// Play on a state that is already running leaves its time alone, Rewind resets the time but keeps
// it playing, and Stop does both, so the next Play begins at 0.
TEST_F(ClipAnimationTest, PlayDoesNotRewindAPlayingStateAndStopResets) {
  m_anim->AddClip(Ramp("ramp", 0, 10));
  m_anim->Play("ramp");
  m_anim->Advance(0.5f);
  m_anim->Play("ramp");
  EXPECT_FLOAT_EQ((*m_anim)["ramp"]->time, 0.5f);
  m_anim->Rewind("ramp");
  EXPECT_FLOAT_EQ((*m_anim)["ramp"]->time, 0.0f);
  m_anim->Advance(0.25f);
  m_anim->Stop("ramp");
  EXPECT_FALSE(m_anim->isPlaying());
  m_anim->Play("ramp");
  EXPECT_FLOAT_EQ((*m_anim)["ramp"]->time, 0.0f);
  // A value outside the ramp proves that Sample writes the field even though no time has passed.
  m_lamp->m_brightness = 99;
  m_anim->Sample();
  EXPECT_NEAR(m_lamp->m_brightness, 0.0f, 1e-5f);
}

TEST_F(ClipAnimationTest, CrossFadeRampsWeightsLinearly) {
  m_anim->AddClip(Ramp("dark", 0, 0, "Loop"));
  m_anim->AddClip(Ramp("bright", 10, 10, "Loop"));
  m_anim->Play("dark");
  m_anim->Advance(0.1f);
  m_anim->CrossFade("bright", 1.0f);
  // A quarter of the 1-second fade is over, so the weights are 0.75 and 0.25, and the mix is 0.75
  // * 0 + 0.25 * 10 = 2.5.
  m_anim->Advance(0.25f);
  EXPECT_NEAR((*m_anim)["dark"]->weight, 0.75f, 1e-5f);
  EXPECT_NEAR((*m_anim)["bright"]->weight, 0.25f, 1e-5f);
  EXPECT_NEAR(m_lamp->m_brightness, 2.5f, 1e-4f);
  // Three more steps complete the second. The faded-out clip is then stopped, not left running
  // with weight 0.
  for (int i = 0; i < 3; ++i) m_anim->Advance(0.25f);
  EXPECT_FALSE(m_anim->IsPlaying("dark"));
  EXPECT_NEAR(m_lamp->m_brightness, 10.0f, 1e-4f);
}

TEST_F(ClipAnimationTest, QueuedClipStartsWhenThePlayingOneEnds) {
  m_anim->AddClip(Ramp("first", 0, 1));
  m_anim->AddClip(Ramp("second", 5, 6));
  m_anim->Play("first");
  m_anim->PlayQueued("second");
  m_anim->Advance(0.5f);
  EXPECT_TRUE(m_anim->IsPlaying("first"));
  EXPECT_FALSE(m_anim->IsPlaying("second"));
  // This step passes the end of "first" by 0.1 seconds. The surplus is not handed on: "second"
  // starts at 0, and the next 0.5 gives 5.5 where carrying it over would give 5.6.
  m_anim->Advance(0.6f);
  EXPECT_FALSE(m_anim->IsPlaying("first"));
  EXPECT_TRUE(m_anim->IsPlaying("second"));
  m_anim->Advance(0.5f);
  EXPECT_NEAR(m_lamp->m_brightness, 5.5f, 1e-4f);
}

TEST_F(ClipAnimationTest, EventsCallTheirOperationOncePerCrossing) {
  m_anim->AddClip(Clip("blink", R"({"length": 1, "wrapMode": "Loop",
      "events": [{"time": 0.5, "component": "Lamp", "operation": "Ping", "argument": 3},
                 {"time": 0, "component": "Lamp", "operation": "Ping", "argument": 0}]})"));
  m_anim->Play("blink");
  // The steps of 0.125 are exact in binary, so the time lands precisely on each event. Those at 0,
  // 0.5, 1, 1.5, 2 and 2.5 seconds each fire once, with both the start and the final moment
  // included. The file lists them out of time order, which doesn't matter.
  for (int i = 0; i < 20; ++i) m_anim->Advance(0.125f);   // to 2.5 s
  EXPECT_EQ(m_lamp->pings, (std::vector<int>{0, 3, 0, 3, 0, 3}));
  m_lamp->pings.clear();
  m_anim->Sample();
  EXPECT_TRUE(m_lamp->pings.empty()) << "sampling fires nothing";
}

TEST_F(ClipAnimationTest, TransformColourAndActiveCurves) {
  // The clip reaches this object through its "path", which is looked up below the animated object;
  // curves without a path act on the animated object itself.
  SceneObject& child = SceneObject::Create("Bulb", &m_lamp->Object());
  m_anim->AddClip(Clip("pose", R"({"length": 1, "curves": [
      {"component": "Transform", "property": "localPosition.x", "keys": [[0, 0], [1, 4]]},
      {"component": "Transform", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]]},
      {"component": "Lamp", "property": "m_tint.a", "keys": [[0, 1], [1, 0]]},
      {"component": "Lamp", "property": "m_on", "keys": [[0, 0], [0.5, 1]]},
      {"path": "Bulb", "component": "SceneObject", "property": "active", "keys": [[0, true], [0.7, false]]}]})"));
  m_anim->Play("pose");
  // Halfway through, the numeric curves are halfway too: 2 of 4, 45 of 90 degrees, alpha 0.5.
  // "m_tint.a" changes that one channel and leaves red as it was.
  m_anim->Advance(0.5f);
  const Transform& t = m_lamp->Object().GetTransform();
  EXPECT_NEAR(t.LocalPosition().x, 2.0f, 1e-4f);
  EXPECT_NEAR(t.LocalEulerAngles().z, 45.0f, 1e-3f);
  EXPECT_NEAR(m_lamp->m_tint.a, 0.5f, 1e-5f);
  EXPECT_EQ(m_lamp->m_tint.r, 1.0f);
  EXPECT_TRUE(m_lamp->m_on);
  EXPECT_TRUE(child.ActiveSelf());
  // At 0.75 the key at 0.7 has been passed. A bool is held until its next key, which is why the
  // child was still fully active at 0.5.
  m_anim->Advance(0.25f);
  EXPECT_FALSE(child.ActiveSelf());
}

// The first curve names a child that doesn't exist, the second a field that doesn't exist. Each is
// warned about once, and neither further steps nor a stop and restart repeat the warning.
TEST_F(ClipAnimationTest, UnresolvedCurveWarnsOnceAndOthersStillPlay) {
  LogCapture log;
  m_anim->AddClip(Clip("partial", R"({"length": 1, "curves": [
      {"path": "Missing", "component": "Lamp", "property": "m_brightness", "keys": [[0, 1]]},
      {"component": "Lamp", "property": "m_nothing", "keys": [[0, 1]]},
      {"component": "Lamp", "property": "m_brightness", "keys": [[0, 7]]}]})"));
  m_anim->Play("partial");
  for (int i = 0; i < 5; ++i) m_anim->Advance(0.1f);
  m_anim->Stop();
  m_anim->Play("partial");
  m_anim->Advance(0.1f);
  EXPECT_NEAR(m_lamp->m_brightness, 7.0f, 1e-5f);
  const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u) << testing::PrintToString(warnings);
  EXPECT_NE(warnings[0].find("data/resources/Clips/partial.json: curves[0]"), std::string::npos);
  EXPECT_NE(warnings[1].find("curves[1]"), std::string::npos);
}

// Events are checked while parsing, unlike curve targets, which are looked up on the object that
// plays them. The two bad events are dropped and the third is kept, and the unknown key "speedy"
// is reported as well.
TEST_F(ClipAnimationTest, UnknownOperationOrComponentIsAnErrorAtLoad) {
  LogCapture log;
  auto clip = Clip("bad", R"({"length": 1, "events": [
      {"time": 0.1, "component": "Lamp", "operation": "Explode"},
      {"time": 0.2, "component": "Nope", "operation": "Ping"},
      {"time": 0.3, "component": "Lamp", "operation": "Ping", "argument": 1}], "speedy": 2})");
  EXPECT_EQ(clip->events().size(), 1u);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "data/resources/Clips/bad.json: events[0].operation"));
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "events[1].component"));
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "speedy"));
}

TEST_F(ClipAnimationTest, PlaysAutomaticallyOnlyWhenAsked) {
  m_anim->SetClip(Ramp("idle", 1, 1, "Loop"));
  // Has to be set before the first frame, since that is when a clip starts by itself. The second
  // object leaves the setting alone and plays, so automatic play is the default.
  m_anim->SetPlayAutomatically(false);
  Step();
  EXPECT_FALSE(m_anim->isPlaying());
  SceneObject& other = SceneObject::Create("Other");
  other.AddComponent<Lamp>();
  ClipAnimation& auto_ = other.AddComponent<ClipAnimation>();
  auto_.SetClip(Ramp("idle", 1, 1, "Loop"));
  Step();
  EXPECT_TRUE(auto_.isPlaying());
  // An unknown name is answered with false and is not treated as fatal.
  EXPECT_FALSE(m_anim->Play("absent"));
}

}  // namespace
}  // namespace engine::test
