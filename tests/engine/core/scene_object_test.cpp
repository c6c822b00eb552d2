// SceneObject: names, layers, persistence, lookups by name and component searches over the hierarchy.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace engine::test {
namespace {

using SceneObjectTest = EngineTest;

// Not a Component itself, so GetComponent<IController>() finds it through a class that derives
// from both, as Controller does.
class IController {
public:
  virtual ~IController() = default;
};
class Controller : public Component, public IController {};
class BoxController final : public Controller {};
class Other final : public Component {};

// Art is tested first, then everything under it, and Enemy's second direct child last. So "Hand"
// gives the one inside Art, although another lies closer to the root.
TEST_F(SceneObjectTest, DepthFirstNameSearchTestsEachChildBeforeItsSubtree) {
  SceneObject& root = SceneObject::Create("Enemy");
  SceneObject& art = SceneObject::Create("Art", &root);
  SceneObject& deep = SceneObject::Create("Hand", &art);
  SceneObject& later = SceneObject::Create("Hand", &root);
  SceneObject& body = SceneObject::Create("Body", &art);
  body.SetActive(false);
  EXPECT_EQ(root.FindDescendant("Hand"), &deep);
  EXPECT_EQ(root.FindDescendant("Body"), &body) << "inactive objects are found too";
  EXPECT_EQ(root.FindDescendant("Enemy"), nullptr) << "the object itself is not a descendant";
  EXPECT_EQ(root.FindChild("Hand"), &later) << "a path step looks at direct children only";
  EXPECT_EQ(root.FindChild("Art/Body"), &body);
  EXPECT_EQ(root.FindChild("Art/Nope"), nullptr);
  EXPECT_EQ(root.FindChild(""), nullptr);
  EXPECT_EQ(root.GetTransform().Find("Art/Hand"), &deep.GetTransform());
}

// Components are searched in the order they were added. box comes before plain, so a lookup by
// base or interface gives box, while the exact lookup passes it over because its class is a
// derived one.
TEST_F(SceneObjectTest, ComponentLookupsByClassBaseInterfaceAndExactClass) {
  SceneObject& o = SceneObject::Create("O");
  Other& other = o.AddComponent<Other>();
  BoxController& box = o.AddComponent<BoxController>();
  Controller& plain = o.AddComponent<Controller>();
  EXPECT_EQ(o.GetComponent<IController>(), &box);
  EXPECT_EQ(o.GetComponent<Controller>(), &box);
  EXPECT_EQ(o.GetComponentExact<Controller>(), &plain);
  EXPECT_EQ(o.GetComponents<Controller>(), (std::vector<Controller*>{&box, &plain}));
  EXPECT_EQ(o.GetComponents<Component>().front(), &other);
  EXPECT_EQ(box.GetComponent<Other>(), &other);
}

TEST_F(SceneObjectTest, SearchesDownSkipInactiveObjectsUnlessAskedAndSearchesUpGoNearestFirst) {
  SceneObject& root = SceneObject::Create("Root");
  SceneObject& off = SceneObject::Create("Off", &root);
  SceneObject& leaf = SceneObject::Create("Leaf", &off);
  SceneObject& on = SceneObject::Create("On", &root);
  Controller& inOff = leaf.AddComponent<Controller>();
  Controller& inOn = on.AddComponent<Controller>();
  Controller& atRoot = root.AddComponent<Controller>();
  off.SetActive(false);

  // The order follows the hierarchy and not the adding: atRoot was attached last but comes first.
  // inOff is missing because Leaf, active itself, sits under an inactive object.
  EXPECT_EQ(root.GetComponentsInChildren<Controller>(), (std::vector<Controller*>{&atRoot, &inOn}));
  EXPECT_EQ(root.GetComponentsInChildren<Controller>(true), (std::vector<Controller*>{&atRoot, &inOff, &inOn}));
  // Being the start of the search does not exempt Off: it is inactive, so Leaf's component below
  // it is not found without the flag.
  EXPECT_EQ(off.GetComponentInChildren<Controller>(), nullptr);
  EXPECT_EQ(off.GetComponentInChildren<Controller>(true), &inOff);

  // The search up starts at the object itself, so with inactive ones allowed it ends at Leaf's own
  // component.
  EXPECT_EQ(leaf.GetComponentInParent<Controller>(true), &inOff);
  EXPECT_EQ(leaf.GetComponentInParent<Controller>(), &atRoot) << "inactive ones on the way are passed over";
  std::vector<Controller*> up;
  leaf.GetComponentsInParent(up, true);
  EXPECT_EQ(up, (std::vector<Controller*>{&inOff, &atRoot}));
}

TEST_F(SceneObjectTest, LayerSetRecursivelyIncludesOrSkipsInactiveBranches) {
  SceneObject& root = SceneObject::Create("Root");
  SceneObject& off = SceneObject::Create("Off", &root);
  SceneObject& below = SceneObject::Create("Below", &off);
  SceneObject& on = SceneObject::Create("On", &root);
  off.SetActive(false);
  // With false, the walk stops at Off: Below stays on layer 0 too, though it is active itself.
  root.SetLayerRecursively(10, false);
  EXPECT_EQ(root.Layer(), 10);
  EXPECT_EQ(on.Layer(), 10);
  EXPECT_EQ(off.Layer(), 0);
  EXPECT_EQ(below.Layer(), 0);
  root.SetLayerRecursively(20);
  EXPECT_EQ(below.Layer(), 20);
  // Each child is tested by its own active flag, not by its state in the hierarchy. Starting from
  // Off, Below passes and gets 4, though its parent is inactive.
  off.SetLayerRecursively(4, false);
  EXPECT_EQ(off.Layer(), 4) << "the object asked is set even when inactive";
  EXPECT_EQ(below.Layer(), 4) << "an active child of an inactive object is active itself";

  LogCapture capture;
  // Both values are refused with an error each, and the layer keeps the 20 set above.
  root.SetLayer(32);
  root.SetLayer(-1);
  EXPECT_EQ(root.Layer(), 20);
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

TEST_F(SceneObjectTest, MarkingAChildPersistentMarksItsRootWithAWarning) {
  LogCapture capture;
  SceneObject& root = SceneObject::Create("AppController");
  SceneObject& child = SceneObject::Create("Impl", &root);
  // The mark goes to the root so that the tree is not split; moving the child alone would part it
  // from its parent.
  child.MarkPersistent();
  EXPECT_TRUE(root.IsPersistent());
  EXPECT_TRUE(child.IsPersistent());
  EXPECT_EQ(child.Parent(), &root) << "the tree stays whole";
  EXPECT_TRUE(capture.HasContaining(LogLevel::Warning, "its root 'AppController'"));
  SceneObject& later = SceneObject::Create("Later", &child);
  EXPECT_TRUE(later.IsPersistent()) << "new children join their parent's scene";
}

TEST_F(SceneObjectTest, InstanceIdsAreUniqueAcrossObjectsAndComponents) {
  SceneObject& a = SceneObject::Create("A");
  SceneObject& b = SceneObject::Create("B");
  Other& c = a.AddComponent<Other>();
  // Ids must differ between an object and a component as well, so one number is enough to tell
  // either apart.
  EXPECT_NE(a.InstanceId(), b.InstanceId());
  EXPECT_NE(a.InstanceId(), c.InstanceId());
  EXPECT_NE(b.InstanceId(), c.InstanceId());
  a.SetName("Renamed");
  EXPECT_EQ(a.Name(), "Renamed");
  EXPECT_EQ(a.Tag(), "Untagged");
}

TEST_F(SceneObjectTest, AppPauseAndFocusReachEveryWokenComponentOfActiveObjects) {
  struct Listener final : Component {
    void OnAppPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
    void OnAppFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
    std::vector<std::string> calls;
  };
  Listener& on = SceneObject::Create("On").AddComponent<Listener>();
  Listener& disabled = SceneObject::Create("Disabled").AddComponent<Listener>();
  disabled.SetEnabled(false);
  SceneObject& offObject = SceneObject::Create("Off");
  offObject.SetActive(false);
  // Added while its object is inactive, so this component has not been woken and hears neither
  // event. The disabled one was woken before it was switched off and still hears both.
  Listener& off = offObject.AddComponent<Listener>();
  m_engine.SendAppPause(true);
  m_engine.SendAppFocus(false);
  EXPECT_EQ(on.calls, (std::vector<std::string>{"pause", "blur"}));
  EXPECT_EQ(disabled.calls, on.calls);
  EXPECT_TRUE(off.calls.empty());
}

}  // namespace
}  // namespace engine::test
