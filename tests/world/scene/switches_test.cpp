// The small switches: reparenting, following, self-removing set-ups, clean-up, pulses, sorting, colliders.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/math/quat.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "engine/fsm/register_fsm_types.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "tests/world/scene/scene_fixture.h"
#include "world/scene/reparent.h"
#include "world/scene/self_removing_switches.h"
#include "world/scene/kill_editor_only.h"
#include "world/scene/sorting_layer.h"
#include "world/scene/two_scale_flipper.h"

namespace game::test {
namespace {

using engine::SceneObject;
using engine::Vec3;

// These tests build small scenes of SceneObjects, put one of the switch components on them, run
// frames with Step() and read the result back from the objects themselves. Set-up comes before the
// first Step(), because that is when the switches act. Several switches remove their own component
// when done, so a missing component is often the expected result.
class SwitchesTest : public SceneComponentTest {};

TEST_F(SwitchesTest, ReparentMovesUnderItsTargetsParentOrALevelUpAndARootRemovesOnlyItself) {
  struct Case {
    const char* what;
    const char* parentAfter;   // "" for a root
  };
  const Case cases[] = {{"target", "Elsewhere"}, {"no target", "Grandparent"}, {"root", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& grandparent = SceneObject::Create("Grandparent");
    SceneObject& parent = SceneObject::Create("Parent", &grandparent);
    SceneObject& elsewhere = SceneObject::Create("Elsewhere");
    SceneObject& target = SceneObject::Create("Target", &elsewhere);
    const std::string what = c.what;
    SceneObject& o = SceneObject::Create("Moved", what == "root" ? nullptr : &parent);
    o.GetTransform().SetPosition({1, 2, 3});
    Reparent& move = o.AddComponent<Reparent>();
    // Only this case sets the reference. Left empty, it makes the component fall back to its own
    // parent's parent, or to removing itself when there is no parent.
    if (what == "target") move.reparentToParentOf = engine::Ref<SceneObject>(target);
    Step();
    // A root has no parent to name, so it maps to the empty string and one comparison serves all
    // three cases.
    EXPECT_EQ(o.Parent() == nullptr ? std::string() : o.Parent()->Name(), c.parentAfter);
    EXPECT_EQ(o.GetTransform().Position(), Vec3(1, 2, 3)) << "keeps where it stands";
    EXPECT_FALSE(o.IsDestroyed());
    // Only the root loses the component in this frame; an object that did move still has it.
    EXPECT_EQ(o.GetComponent<Reparent>() == nullptr, what == "root");
    for (SceneObject* each : {&grandparent, &elsewhere, &o}) engine::DestroyNow(*each);
  }
}

TEST_F(SwitchesTest, ReparentAndFollowLeavesItsParentThenFollowsItInXAndY) {
  SceneObject& holder = SceneObject::Create("Holder");
  SceneObject& leader = SceneObject::Create("Leader", &holder);
  leader.GetTransform().SetPosition({1, 2, 0});
  // The 30 degree turn makes the leader's rotation differ from identity, which the shadow must
  // have once it has left the leader.
  leader.GetTransform().SetRotation(engine::Quat::AngleAxis(30, {0, 0, 1}));
  SceneObject& shadow = SceneObject::Create("Shadow", &leader);
  // The z of 7 matches neither the leader's 0 nor its later 2, so finding 7 at the end shows that
  // only x and y are followed.
  shadow.GetTransform().SetPosition({1, 2, 7});
  shadow.AddComponent<ReparentAndFollow>();
  Step();
  EXPECT_EQ(shadow.Parent(), &holder);
  EXPECT_TRUE(engine::ApproxEqual(shadow.GetTransform().Rotation(), engine::Quat::Identity()));
  leader.GetTransform().SetPosition({5, -3, 2});
  Step();
  EXPECT_EQ(shadow.GetTransform().Position(), Vec3(5, -3, 7));

  // With no parent there is nothing to leave or follow, and the component is expected to remove
  // itself.
  SceneObject& loose = SceneObject::Create("Loose");
  loose.AddComponent<ReparentAndFollow>();
  Step();
  EXPECT_EQ(loose.GetComponent<ReparentAndFollow>(), nullptr);
}

TEST_F(SwitchesTest, OneShotSetUpsApplyAtTheFirstFrameAndRemoveThemselves) {
  SceneObject& cameraObject = SceneObject::Create("HUD Camera");
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  cameraObject.AddComponent<DisableCameraMouseEvents>();
  SceneObject& kept = SceneObject::Create("Music");
  kept.AddComponent<DoNotDestroyOnLoad>();
  Step();
  EXPECT_EQ(camera.eventMask(), 0u);
  EXPECT_EQ(cameraObject.GetComponent<DisableCameraMouseEvents>(), nullptr);
  // The persistence belongs to the object, so it outlasts the component that switched it on.
  EXPECT_TRUE(kept.IsPersistent());
  EXPECT_EQ(kept.GetComponent<DoNotDestroyOnLoad>(), nullptr);
}

TEST_F(SwitchesTest, KillEditorOnlyDestroysEveryOtherEditorOnlyObjectEvenOnesThatComeLater) {
  SceneObject& preview = SceneObject::Create("Preview");
  preview.SetTag("EditorOnly");
  SceneObject& self = SceneObject::Create("Cleaner");
  // The cleaner wears the tag it hunts for, so its survival shows that it spares itself.
  self.SetTag("EditorOnly");
  self.AddComponent<KillEditorOnly>();
  SceneObject& plain = SceneObject::Create("Plain");
  // Destroyed objects are freed at the end of their frame, so they are watched through references.
  const engine::Ref<SceneObject> previewRef(preview);
  Step();
  EXPECT_EQ(previewRef.Get(), nullptr);
  // Created after the cleaner's first frame, so a clean-up that ran just once would miss it.
  SceneObject& late = SceneObject::Create("Late Preview");
  late.SetTag("EditorOnly");
  const engine::Ref<SceneObject> lateRef(late);
  Step();
  EXPECT_EQ(lateRef.Get(), nullptr);
  EXPECT_FALSE(self.IsDestroyed());
  EXPECT_FALSE(plain.IsDestroyed());
}

TEST_F(SwitchesTest, TwoScaleFlipperPulsesWhileEnabledAndReturnsToItsStartScaleWhenDisabled) {
  SceneObject& heart = SceneObject::Create("Heart");
  TwoScaleFlipper& pulse = heart.AddComponent<TwoScaleFlipper>();
  // 30 frames are half a second, inside the first second at the start scale.
  Step(30);
  EXPECT_EQ(heart.GetTransform().LocalScale(), Vec3::One());
  Step(40);   // past the second at the start scale
  EXPECT_EQ(heart.GetTransform().LocalScale(), Vec3(1.1f, 1.1f, 1.1f));
  pulse.SetEnabled(false);
  // No Step() lies between the disabling and this check: the scale must return within SetEnabled
  // itself, not a frame later.
  EXPECT_EQ(heart.GetTransform().LocalScale(), Vec3::One());
  Step(60);
  EXPECT_EQ(heart.GetTransform().LocalScale(), Vec3::One()) << "stopped while disabled";
  pulse.SetEnabled(true);
  // The same 70 frames as in the first run: 60 at the start scale, then 10 at the larger one.
  Step(70);
  EXPECT_EQ(heart.GetTransform().LocalScale(), Vec3(1.1f, 1.1f, 1.1f)) << "starts over when enabled again";
}

TEST_F(SwitchesTest, SortingLayerSetsItsOwnRendererOrTheWholeHierarchy) {
  for (const bool hierarchy : {true, false}) {
    SCOPED_TRACE(hierarchy ? "hierarchy" : "own");
    SceneObject& root = SceneObject::Create("Backdrop");
    engine::MeshRenderer& own = root.AddComponent<engine::MeshRenderer>();
    SceneObject& child = SceneObject::Create("Clouds", &root);
    engine::MeshRenderer& below = child.AddComponent<engine::MeshRenderer>();
    // The child is inactive, so the hierarchy case passes only if the search for renderers
    // includes inactive objects.
    child.SetActive(false);
    SortingLayer& sorting = root.AddComponent<SortingLayer>();
    sorting.sortingLayerName = "Background";
    sorting.sortingOrder = 3;
    sorting.applyToHierarchy = hierarchy;
    Step();
    EXPECT_EQ(own.sortingLayerName(), "Background");
    EXPECT_EQ(own.sortingOrder(), 3);
    // "Default" and 0 are what a renderer holds when nothing has set it, so the second round shows
    // the child left alone.
    EXPECT_EQ(below.sortingLayerName(), hierarchy ? "Background" : "Default");
    EXPECT_EQ(below.sortingOrder(), hierarchy ? 3 : 0);
    engine::DestroyNow(root);
  }
}

TEST_F(SwitchesTest, RemoveColliderActionDisablesOnlyTheFirstColliderThenFinishes) {
  engine::RegisterFsmTypes(m_engine.Service<engine::TypeRegistry>());
  engine::fsm::FsmRuntime::Current().Library().AddText("open door", R"({"start": "Run", "states": [
      {"name": "Run", "actions": [{"type": "RemoveColliderAction"}], "on": {"FINISHED": "Done"}},
      {"name": "Done"}]})");
  // The door is built asleep, so its colliders and graph are all in place before WakeTree starts
  // the machine.
  SceneObject& door = m_engine.CreateObjectAsleep("Door");
  // Both colliders sit on children and the door has none, so the action has to search downwards.
  // Panel is created first and is therefore the one it finds.
  engine::BoxCollider& first = SceneObject::Create("Panel", &door).AddComponent<engine::BoxCollider>();
  engine::BoxCollider& second = SceneObject::Create("Frame", &door).AddComponent<engine::BoxCollider>();
  engine::Fsm& fsm = door.AddComponent<engine::Fsm>();
  fsm.SetGraph("open door");
  m_engine.WakeTree(door);
  Step(2);
  EXPECT_FALSE(first.IsEnabled());
  EXPECT_TRUE(second.IsEnabled());
  // "Done" is reached only through the FINISHED event, so this shows that the action ended as well
  // as acted.
  EXPECT_EQ(fsm.ActiveStateName(), "Done");
}

}  // namespace
}  // namespace game::test
