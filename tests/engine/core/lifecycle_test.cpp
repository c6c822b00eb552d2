// The lifecycle sequence of components: which calls arrive, in which order, for each way a component
// comes to exist, changes state or goes away.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene/ref.h"
#include "tests/engine/core/lifecycle_probe.h"

namespace engine::test {
namespace {

using Calls = std::vector<std::string>;

// Drives a real engine through the EngineTest fixture and compares the hook calls of Probe
// components with exact lists. The probes of a test share one log, m_log, so the order across
// components is checked along with the calls themselves. A test builds its objects first, then
// hands RunSteps a table of actions, each with the calls it must cause. The steps of a table build
// on each other: a later one starts from the objects and flags the earlier ones left behind. Scene
// tests go through UseScenes instead, whose objects are made asleep and woken by the engine.
class LifecycleTest : public EngineTest {
protected:
  LifecycleTest() {
    m_engine.GetClock().SetFixedDeltaTime(1000.0);   // no fixed steps: keeps the sequences short
    // Order values belong to a class, not to one component. Plain Probe gets no value here and
    // runs between the two: -10 before it, 10 after it.
    m_engine.SetExecutionOrder(typeid(EarlyProbe), -10);
    m_engine.SetExecutionOrder(typeid(LateProbe), 10);
  }
  // On an active object Awake and OnEnable have already run when the reference comes back, so an
  // onAwake set on the result takes effect only if the object is still asleep. An onUpdate set on
  // it is in time for the next frame.
  template <class T = Probe>
  T& Add(SceneObject& o, const std::string& id, bool enabled = true) {
    return o.AddComponent<T>(m_log, id, enabled);
  }
  /// A builder that makes scene `name`'s objects with `build`, asleep, as a scene reader does.
  void UseScenes(std::vector<std::string> names, std::function<void(Scene&, const std::string&)> build) {
    // The builder holds its own copy of `build`, because it is called after this function has
    // returned. Whatever `build` itself captured by reference must live as long as the test's
    // frames do.
    m_engine.Scenes().SetBuildList(std::move(names));
    m_engine.Scenes().SetBuilder([build](Scene& scene, const std::string& name, int) {
      build(scene, name);
      return true;
    });
  }

};

// Inside a test body the plain name Step means the fixture's function that runs frames, not this
// struct. The tables are therefore bare braced lists that take their type from the parameter of
// RunSteps.
struct Step {
  const char* what;                       // shown when the step's calls differ
  std::function<void()> act;
  Calls expected;
};

// Runs the steps in table order. A mismatch does not stop the loop, so one wrong step can make
// later ones fail too; the first reported step is the one to look at.
void RunSteps(CallLog& log, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Drops what the setup before the table logged, such as the Awake and Start lines of objects
    // made there, so that each list holds the calls of its own action alone.
    log.Clear();
    s.act();
    EXPECT_EQ(log.Take(), s.expected);
  }
}

// Awake and OnEnable are logged before AddComponent returns, while Start waits for the next frame
// and comes right before the first Update. Frame 2 shows that Start is not repeated.
TEST_F(LifecycleTest, AddComponentWakesInsideTheCallAndStartsInTheNextFrame) {
  SceneObject& o = SceneObject::Create("O");
  RunSteps(m_log, {
      {"add", [&] { Add(o, "A"); }, {"Awake A", "OnEnable A"}},
      {"frame 1", [&] { Step(); }, {"Start A", "Update A", "LateUpdate A"}},
      {"frame 2", [&] { Step(); }, {"Update A", "LateUpdate A"}},
  });
}

// Awake depends on the object being active, not on the component being added. It runs inside the
// first SetActive(true), and later switches give only the OnEnable and OnDisable pair.
TEST_F(LifecycleTest, ComponentOfAnInactiveObjectWakesAtFirstActivation) {
  SceneObject& o = SceneObject::Create("O");
  o.SetActive(false);
  RunSteps(m_log, {
      {"add while inactive", [&] { Add(o, "A"); }, {}},
      {"frame while inactive", [&] { Step(); }, {}},
      {"first activation", [&] { o.SetActive(true); }, {"Awake A", "OnEnable A"}},
      {"next frame", [&] { Step(); }, {"Start A", "Update A", "LateUpdate A"}},
      {"deactivate", [&] { o.SetActive(false); }, {"OnDisable A"}},
      {"activate again: no second Awake", [&] { o.SetActive(true); }, {"OnEnable A"}},
  });
}

// The enabled flag holds back OnEnable and Start but not Awake. Two frames pass while disabled, to
// show that the pending Start is kept and not used up.
TEST_F(LifecycleTest, DisabledComponentIsWokenButStartsOnlyOnceEnabled) {
  SceneObject& o = SceneObject::Create("O");
  Probe* a = nullptr;
  RunSteps(m_log, {
      {"add disabled", [&] { a = &Add(o, "A", false); }, {"Awake A"}},
      {"frames while disabled", [&] { Step(2); }, {}},
      {"enable", [&] { a->SetEnabled(true); }, {"OnEnable A"}},
      {"next frame", [&] { Step(); }, {"Start A", "Update A", "LateUpdate A"}},
  });
}

// Enabling again while Start is still pending must not queue it twice, and toggling after Start
// must not queue it again.
TEST_F(LifecycleTest, DisabledThenEnabledBeforeStartGetsOneStart) {
  SceneObject& o = SceneObject::Create("O");
  Probe* a = nullptr;
  RunSteps(m_log, {
      {"add", [&] { a = &Add(o, "A"); }, {"Awake A", "OnEnable A"}},
      {"disable, enable", [&] { a->SetEnabled(false); a->SetEnabled(true); }, {"OnDisable A", "OnEnable A"}},
      {"frame 1", [&] { Step(); }, {"Start A", "Update A", "LateUpdate A"}},
      {"disable and enable after Start", [&] { a->SetEnabled(false); a->SetEnabled(true); }, {"OnDisable A", "OnEnable A"}},
      {"frame 2: no second Start", [&] { Step(); }, {"Update A", "LateUpdate A"}},
  });
}

// Here a whole frame passes between the disable and the enable, so the frame's start pass meets a
// disabled component. It must skip the component without losing its Start.
TEST_F(LifecycleTest, DisabledAtTheStartPassWaitsForTheNextEnable) {
  SceneObject& o = SceneObject::Create("O");
  Probe& a = Add(o, "A");
  a.SetEnabled(false);
  m_log.Clear();
  RunSteps(m_log, {
      {"frame while disabled", [&] { Step(); }, {}},
      {"enable", [&] { a.SetEnabled(true); }, {"OnEnable A"}},
      {"frame", [&] { Step(); }, {"Start A", "Update A", "LateUpdate A"}},
  });
}

TEST_F(LifecycleTest, AncestorActivationReachesTheWholeTree) {
  SceneObject& p = SceneObject::Create("P");
  SceneObject& c = SceneObject::Create("C", &p);
  SceneObject& off = SceneObject::Create("Off", &p);
  // Set before the probe is added, so that probe never wakes. The child's own flag stays off when
  // the parent is switched, which keeps it out of both activation lists.
  off.SetActive(false);
  Add(p, "P");
  Add(c, "C");
  Add(off, "Off");
  // Uses up the Start of P and C, so any Start in the steps below would be a second one.
  Step();
  RunSteps(m_log, {
      {"parent off", [&] { p.SetActive(false); }, {"OnDisable P", "OnDisable C"}},
      {"frame while off", [&] { Step(); }, {}},
      {"parent on; the inactive child stays asleep", [&] { p.SetActive(true); }, {"OnEnable P", "OnEnable C"}},
      {"frame: no second Start", [&] { Step(); }, {"Update P", "Update C", "LateUpdate P", "LateUpdate C"}},
  });
  EXPECT_FALSE(c.GetComponent<Probe>() == nullptr);
  EXPECT_FALSE(off.IsActiveInHierarchy());
  EXPECT_FALSE(off.GetComponent<Probe>()->IsAwake());
}

// An object is active only if its ancestors are as well, so a new parent can change that without
// touching the object's own flag. The calls come inside SetParent, and the way back gives OnEnable
// without a second Awake.
TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  SceneObject& offParent = SceneObject::Create("OffParent");
  offParent.SetActive(false);
  SceneObject& o = SceneObject::Create("O");
  Add(o, "A");
  m_log.Clear();
  RunSteps(m_log, {
      {"under inactive parent", [&] { o.GetTransform().SetParent(&offParent.GetTransform()); }, {"OnDisable A"}},
      {"back to the root", [&] { o.GetTransform().SetParent(nullptr); }, {"OnEnable A"}},
  });
}

// The request comes from Update, yet LateUpdate still arrives in that frame. At its end the whole
// tree gets OnDisable first and then OnDestroy, parent before child in both passes.
TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  SceneObject& o = SceneObject::Create("O");
  Probe& a = Add(o, "A");
  SceneObject& child = SceneObject::Create("Child", &o);
  Add(child, "Child");
  Step();
  // The plain references o and a must not be used once the object is gone; a Ref can still be
  // asked and then tests false.
  Ref<SceneObject> ref(o);
  a.onUpdate = [&](Probe&) {
    Destroy(o);
    Destroy(o);   // a second request does nothing
    EXPECT_TRUE(ref) << "alive until the end of the frame";
  };
  RunSteps(m_log, {
      {"frame of the request",
       [&] { Step(); },
       {"Update A", "Update Child", "LateUpdate A", "LateUpdate Child", "OnDisable A", "OnDisable Child",
        "OnDestroy A", "OnDestroy Child"}},
      {"next frame", [&] { Step(); }, {}},
  });
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyNowCallsInsideTheCall) {
  SceneObject& o = SceneObject::Create("O");
  Probe& a = Add(o, "A");
  Probe& disabled = Add(o, "Disabled", false);
  SceneObject& asleep = SceneObject::Create("Asleep", &o);
  asleep.SetActive(false);
  Add(asleep, "NeverWoken");
  // Taken before DestroyNow, since a and disabled can no longer be used after it.
  Ref<Probe> refA(a), refDisabled(disabled);
  m_log.Clear();
  RunSteps(m_log, {
      {"DestroyNow: disabled ones get no OnDisable, never-woken ones nothing",
       [&] { DestroyNow(o); },
       {"OnDisable A", "OnDestroy A", "OnDestroy Disabled"}},
      {"frame", [&] { Step(); }, {}},
  });
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refDisabled);
}

// Destroying a component is deferred like destroying an object: A still gets its Update and
// LateUpdate, then leaves at the end of the frame, while B and the object stay.
TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheOthers) {
  SceneObject& o = SceneObject::Create("O");
  Probe& a = Add(o, "A");
  Add(o, "B");
  Step();
  RunSteps(m_log, {
      {"destroy A", [&] { Destroy(a); }, {}},
      {"frame", [&] { Step(); }, {"Update A", "Update B", "LateUpdate A", "LateUpdate B", "OnDisable A", "OnDestroy A"}},
      {"B goes on", [&] { Step(); }, {"Update B", "LateUpdate B"}},
  });
  EXPECT_EQ(o.ComponentCount(), 1u);
}

// The markers "built" and "woken" prove that the wake calls happen inside WakeTree. R and K get no
// Update or LateUpdate in the frame that made them; both start in the next one, before any Update,
// and run after S, which was created earlier.
TEST_F(LifecycleTest, TreeBuiltAsleepDuringUpdateWakesAsOneBatch) {
  // The shape of Instantiate: every object and component first, then Awake/OnEnable per component.
  SceneObject& spawner = SceneObject::Create("Spawner");
  Probe& s = Add(spawner, "S");
  Step();
  bool childSeenAtAwake = false;
  s.onUpdate = [&](Probe& self) {
    self.onUpdate = nullptr;
    SceneObject& root = m_engine.CreateObjectAsleep("Copy");
    SceneObject& child = m_engine.CreateObjectAsleep("Part", &root);
    SceneObject& hidden = m_engine.CreateObjectAsleep("Hidden", &root);
    hidden.SetActive(false);
    Probe& r = Add(root, "R");
    Add(child, "K");
    Add(hidden, "H");
    // Can be set after AddComponent because the tree is still asleep. It runs inside WakeTree and
    // finds the child's probe, which shows that the whole tree exists before the first Awake.
    r.onAwake = [&](Probe& p) { childSeenAtAwake = p.Object().FindChild("Part")->GetComponent<Probe>() != nullptr; };
    m_log.Add("built");
    m_engine.WakeTree(root);
    m_log.Add("woken");
  };
  RunSteps(m_log, {
      {"frame of the copy",
       [&] { Step(); },
       {"Update S", "built", "Awake R", "OnEnable R", "Awake K", "OnEnable K", "woken", "LateUpdate S"}},
      {"next frame", [&] { Step(); }, {"Start R", "Start K", "Update S", "Update R", "Update K", "LateUpdate S", "LateUpdate R", "LateUpdate K"}},
  });
  EXPECT_TRUE(childSeenAtAwake);
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrderInEveryBatch) {
  UseScenes({"level"}, [&](Scene& scene, const std::string&) {
    // Created late-first, so creation order alone would give the opposite sequence.
    SceneObject& l = m_engine.CreateObjectAsleep("L", nullptr, &scene);
    SceneObject& a = m_engine.CreateObjectAsleep("A", nullptr, &scene);
    SceneObject& e = m_engine.CreateObjectAsleep("E", nullptr, &scene);
    l.AddComponent<LateProbe>(m_log, "L");
    a.AddComponent<Probe>(m_log, "A1");
    a.AddComponent<Probe>(m_log, "A2");
    e.AddComponent<EarlyProbe>(m_log, "E");
  });
  // Index 0 is "level" in the build list. The frame of the request logs nothing, and the new
  // objects wake at the start of the frame after it.
  m_engine.Scenes().LoadScene(0);
  RunSteps(m_log, {
      {"frame of the request", [&] { Step(); }, {}},
      {"wake, Start, Update, LateUpdate",
       [&] { Step(); },
       {"Awake E", "OnEnable E", "Awake A1", "OnEnable A1", "Awake A2", "OnEnable A2", "Awake L", "OnEnable L",
        "Start E", "Start A1", "Start A2", "Start L", "Update E", "Update A1", "Update A2", "Update L",
        "LateUpdate E", "LateUpdate A1", "LateUpdate A2", "LateUpdate L"}},
  });
}

// A replaced scene is torn down at the end of the frame of the request, after its objects ran that
// frame in full. The new scene wakes, starts and updates within the next frame. Keep gets one
// Start and no OnDisable through both loads, and updates before F and S because it is older.
TEST_F(LifecycleTest, SceneReplacementKeepsPersistentObjects) {
  UseScenes({"first", "second"}, [&](Scene& scene, const std::string& name) {
    SceneObject& o = m_engine.CreateObjectAsleep(name == "first" ? "F" : "S", nullptr, &scene);
    o.AddComponent<Probe>(m_log, name == "first" ? "F" : "S");
  });
  SceneObject& keeper = SceneObject::Create("Keeper");
  Add(keeper, "Keep");
  // Plain differs from Keeper in this call alone, and is destroyed with the old scene.
  keeper.MarkPersistent();
  SceneObject& plain = SceneObject::Create("Plain");
  Add(plain, "Plain");
  m_engine.Scenes().LoadScene("first");
  m_log.Clear();
  RunSteps(m_log, {
      {"frame of the first load: the old scene goes at its end",
       [&] { Step(); },
       {"Start Keep", "Start Plain", "Update Keep", "Update Plain", "LateUpdate Keep", "LateUpdate Plain",
        "OnDisable Plain", "OnDestroy Plain"}},
      {"the new scene wakes at the start of the next frame",
       [&] { Step(); },
       {"Awake F", "OnEnable F", "Start F", "Update Keep", "Update F", "LateUpdate Keep", "LateUpdate F"}},
      {"replacement by the second scene",
       [&] {
         m_engine.Scenes().LoadScene("second");
         Step();
       },
       {"Update Keep", "Update F", "LateUpdate Keep", "LateUpdate F", "OnDisable F", "OnDestroy F"}},
      {"second scene awake, keeper still running",
       [&] { Step(); },
       {"Awake S", "OnEnable S", "Start S", "Update Keep", "Update S", "LateUpdate Keep", "LateUpdate S"}},
  });
  EXPECT_TRUE(keeper.IsPersistent());
}

}  // namespace
}  // namespace engine::test
