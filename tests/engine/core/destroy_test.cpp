// Deferred, delayed and immediate destruction: when it takes effect and in which order.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene/ref.h"
#include "tests/engine/core/lifecycle_probe.h"
#include "tests/support/log_capture.h"

namespace engine::test {
namespace {

using Calls = std::vector<std::string>;

class DestroyTest : public EngineTest {
protected:
  // Far longer than the short frames of these tests add up to, so fixed steps stay out of the way.
  DestroyTest() { m_engine.GetClock().SetFixedDeltaTime(1000.0); }
  /// Only the OnDestroy lines, so the order of destruction reads plainly.
  Calls Destroyed() {
    Calls out;
    // rfind from position 0 is a prefix test, and 10 is the length of "OnDestroy ", so what
    // remains is the probe's name.
    for (const std::string& e : m_log.Take())
      if (e.rfind("OnDestroy ", 0) == 0) out.push_back(e.substr(10));
    return out;
  }
};

TEST_F(DestroyTest, DestroysTakeEffectInRequestOrder) {
  SceneObject& a = SceneObject::Create("A");
  SceneObject& b = SceneObject::Create("B");
  SceneObject& c = SceneObject::Create("C");
  a.AddComponent<Probe>(m_log, "A");
  b.AddComponent<Probe>(m_log, "B");
  Probe& onC = c.AddComponent<Probe>(m_log, "C");
  // The requests come as B, C, A, which differs from the creation order, so the expected list can
  // come only from the order of requests. The second one names a component instead of its object,
  // and does so from that component's own callback.
  onC.onUpdate = [&](Probe&) {
    Destroy(b);
    Destroy(onC);
    Destroy(a);
  };
  Step();
  EXPECT_EQ(Destroyed(), (Calls{"B", "C", "A"}));
}

TEST_F(DestroyTest, DelayedDestroyWaitsForScaledEngineSeconds) {
  struct Case {
    const char* name;
    double timeScale;
    int frame;   // at whose end it is destroyed; requested in frame 1
  };
  // 0.1 s is 6 frames of 1/60 s, so a request made in frame 1 falls due at the end of frame 7. At
  // half speed a frame adds 1/120 s, which takes 12 frames and ends in frame 13.
  const Case cases[] = {{"full speed: 0.1 s after frame 1", 1.0, 7}, {"half speed", 0.5, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each row, so that its clock starts afresh with the row's time scale.
    Engine engine;
    engine.GetClock().SetTimeScale(c.timeScale);
    SceneObject& o = SceneObject::Create("Timed");
    Probe& p = o.AddComponent<Probe>(m_log, "T");
    p.onUpdate = [&](Probe& self) {
      self.onUpdate = nullptr;
      Destroy(o, 0.1f);
    };
    const Ref<SceneObject> ref(o);
    int frame = 0;
    // The Ref turns false once the object is gone. The limit of 30 ends the loop if that never
    // happens, and the frame check then fails instead of hanging.
    while (ref && frame < 30) {
      engine.Frame(1.0 / 60.0);
      ++frame;
    }
    EXPECT_EQ(frame, c.frame);
    m_log.Clear();
  }
}

TEST_F(DestroyTest, TheEarlierOfTwoRequestsWins) {
  SceneObject& later = SceneObject::Create("Later");
  SceneObject& sooner = SceneObject::Create("Sooner");
  const Ref<SceneObject> refLater(later), refSooner(sooner);
  Destroy(later, 5.0f);
  Destroy(later);         // now beats in five seconds
  Destroy(sooner);
  Destroy(sooner, 5.0f);  // does not put it off
  // One step is far shorter than 5 seconds, so both refs being empty shows that the immediate
  // request won in either order.
  Step();
  EXPECT_FALSE(refLater);
  EXPECT_FALSE(refSooner);
}

TEST_F(DestroyTest, AChildGoesOnceWhenItAndItsParentAreBothRequested) {
  SceneObject& parent = SceneObject::Create("P");
  SceneObject& child = SceneObject::Create("C", &parent);
  parent.AddComponent<Probe>(m_log, "P");
  child.AddComponent<Probe>(m_log, "C");
  Destroy(child);
  Destroy(parent);
  // A null request has to be ignored and must not disturb the two before it.
  Destroy(static_cast<SceneObject*>(nullptr));
  Step();
  // The child goes on its own request first; a second "C" would mean that the parent's destruction
  // tore it down again.
  EXPECT_EQ(Destroyed(), (Calls{"C", "P"}));
  EXPECT_EQ(m_engine.ObjectCount(), 0u);
}

TEST_F(DestroyTest, ADestroyRequestedFromOnDestroyJoinsTheSamePass) {
  SceneObject& first = SceneObject::Create("First");
  SceneObject& second = SceneObject::Create("Second");
  first.AddComponent<Probe>(m_log, "First");
  second.AddComponent<Probe>(m_log, "Second");
  class Chain final : public Component {
  public:
    explicit Chain(SceneObject& next) : m_next(next) {}
    // Runs while the pass is already under way, yet the single Step below has to cover this
    // request too.
    void OnDestroy() override { Destroy(m_next); }

  private:
    SceneObject& m_next;
  };
  first.AddComponent<Chain>(second);
  Destroy(first);
  Step();
  EXPECT_EQ(Destroyed(), (Calls{"First", "Second"}));
}

TEST_F(DestroyTest, ComponentsAddedToAnObjectBeingDestroyedAreRefused) {
  SceneObject& o = SceneObject::Create("O");
  Probe& p = o.AddComponent<Probe>(m_log, "P");
  class AddsOnDestroy final : public Component {
  public:
    // AddComponent returns a reference even when it refuses, so the Probe is still constructed; it
    // just never joins the object or wakes.
    void OnDestroy() override { added = &Object().AddComponent<Probe>(*log, "Late"); }
    CallLog* log = nullptr;
    Probe* added = nullptr;
  };
  AddsOnDestroy& adder = o.AddComponent<AddsOnDestroy>();
  adder.log = &m_log;
  (void)p;
  LogCapture capture;
  DestroyNow(o);
  // adder is read after its object was destroyed, which relies on destroyed components keeping
  // their memory until the end of the frame.
  ASSERT_NE(adder.added, nullptr);
  EXPECT_TRUE(capture.Has(LogLevel::Error, "AddComponent: 'O' is being destroyed; Probe not added"));
  EXPECT_EQ(Destroyed(), (Calls{"P"})) << "the late component never woke";
  Step();   // and its memory lives until the end of the frame
}

}  // namespace
}  // namespace engine::test
