/*
 * Follows a rig from waking to destruction: it builds or adopts bone objects, plays clips, calls
 * trigger handlers, blends bone colours, shares materials and fills its renderer's items. MakeRig
 * wakes a rig from a fixture skeleton, and most tests turn automatic playing off there. They then
 * call the rig's own Step with exact seconds, so the expected poses and colours can be worked out
 * by hand. The fixture's Step runs engine frames instead and serves where the engine has to drive
 * the rig or physics. Handlers append to a Listener's calls, which the tests compare as a whole.
 */
#include "engine/bone/bone_rig.h"

#include <gtest/gtest.h>

#include "engine/bone/bone_renderer.h"
#include "engine/bone/register_bone_types.h"
#include "engine/core/app/application.h"
#include "engine/core/reflect/json_field_reader.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/register_physics_types.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/bone/bone_test_util.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace engine::bone {
namespace {

class BoneRigTest : public engine::test::EngineTest {
protected:
  void SetUp() override {
    TypeRegistry& registry = m_engine.Service<TypeRegistry>();
    RegisterPhysicsTypes(registry);
    RegisterBoneTypes(registry);
  }

  /// A rig object woken with `fixture`; `configure` runs before it wakes.
  BoneRig& MakeRig(const std::string& name, const std::string& fixture,
                   const std::function<void(SceneObject&, BoneRig&)>& configure = {}) {
    SceneObject& object = m_engine.CreateObject(name);
    // Inactive before the rig is added, so waking waits until SetActive(true). At the time
    // configure runs, the rig has its skeleton data but has not built its bones, which lets a test
    // prepare children, layer or playback first.
    object.SetActive(false);
    BoneRig& rig = object.AddComponent<BoneRig>();
    rig.SetSkeletonData(test::FixtureSkeleton(fixture));
    // The default is an empty std::function, and calling one throws.
    if (configure) configure(object, rig);
    object.SetActive(true);
    return rig;
  }
};

/// Records the calls a rig makes, as the game's handlers would.
class Listener final : public Component {
public:
  // Kept in order of arrival, so an extra, missing or reordered call fails a comparison.
  std::vector<std::string> calls;
};

// Waking matches existing children to bones by name and parent, and creates just what is lacking.
// Objects hung under an authored bone therefore keep their place.
TEST_F(BoneRigTest, BonesAreChildObjectsNestedAsInTheFile) {
  SceneObject* authoredArm = nullptr;
  BoneRig& rig = MakeRig("Hero", "two_bones.json", [&](SceneObject& object, BoneRig&) {
    // A template that already has the root bone, with an effect hung under it.
    SceneObject& root = m_engine.CreateObject("root", &object);
    // The address is kept to prove identity after waking; a name alone would also match a
    // duplicate.
    authoredArm = &m_engine.CreateObject("arm", &root);
    m_engine.CreateObject("Spark", authoredArm);
  });
  ASSERT_EQ(rig.bones().size(), 2u);
  EXPECT_EQ(rig.bones()[0]->Name(), "root");
  EXPECT_EQ(rig.bones()[0]->Parent(), &rig.Object());
  EXPECT_EQ(rig.bones()[1].Get(), authoredArm);  // reused, not duplicated
  // A second "root" built beside the authored one would make this 2.
  EXPECT_EQ(rig.Object().GetTransform().ChildCount(), 1u);
  EXPECT_EQ(rig.GetBone("arm").Get(), authoredArm);
  // An unknown bone name gives an empty reference.
  EXPECT_FALSE(rig.GetBone("leg"));
  EXPECT_EQ(rig.Object().FindDescendant("Spark")->Parent(), authoredArm);
  // The collider sits under its bone, tagged, on the rig's layer.
  SceneObject* fist = rig.GetColliderObject("fist").Get();
  ASSERT_NE(fist, nullptr);
  EXPECT_EQ(fist->Parent(), authoredArm);
  EXPECT_EQ(fist->Tag(), "attack");
}

TEST_F(BoneRigTest, AnObjectUnderABoneFollowsIt) {
  BoneRig& rig = MakeRig("Hero", "two_bones.json", [](SceneObject&, BoneRig& r) { r.SetPlayAutomatically(false); });
  SceneObject& rider = m_engine.CreateObject("Rider", rig.GetBone("root").Get());
  rider.GetTransform().SetLocalPosition({0, 1, 0});
  rig.Play("attack");
  rig.Step(0.25f);  // root halfway to x = 2
  EXPECT_NEAR(rider.GetTransform().Position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(rider.GetTransform().Position().y, 1.0f, 1e-5f);
  // Bone poses are relative to the rig's object. After 0.5 s in all the root is at x = 2, so the
  // rider ends at 10 + 2 = 12.
  rig.Object().GetTransform().SetPosition({10, 0, 0});
  rig.Step(0.25f);
  EXPECT_NEAR(rider.GetTransform().Position().x, 12.0f, 1e-5f);
}

TEST_F(BoneRigTest, PlaysTheDefaultClipAtItsFirstFrameUnlessTurnedOff) {
  BoneRig& automatic = MakeRig("A", "two_bones.json");
  BoneRig& manual = MakeRig("B", "two_bones.json", [](SceneObject&, BoneRig& r) { r.SetPlayAutomatically(false); });
  Step();
  EXPECT_TRUE(automatic.IsPlaying("idle"));
  EXPECT_FALSE(manual.IsPlaying());
  EXPECT_EQ(automatic.clipNames(), (std::vector<std::string>{"idle", "attack", "walk"}));
  EXPECT_EQ(automatic.defaultClip(), "idle");
  // A disabled rig does not advance; its states keep their values.
  Step(5);
  // The time must be above zero first, or the equality below would also hold for a clip that had
  // never moved.
  const float time = automatic.GetState("idle")->time();
  EXPECT_GT(time, 0.0f);
  automatic.SetEnabled(false);
  Step(5);
  // Exact comparison is right here, since a disabled rig does no arithmetic on the time. The clip
  // still counts as playing: disabling pauses it and does not stop it.
  EXPECT_EQ(automatic.GetState("idle")->time(), time);
  EXPECT_TRUE(automatic.IsPlaying("idle"));
}

// A handler's identity is its owner together with its name. The same name under another owner, or
// another name under the same owner, is a separate handler.
TEST_F(BoneRigTest, UserTriggerHandlersAreHeldOncePerIdentityAndDieWithTheirOwner) {
  BoneRig& rig = MakeRig("Bombee", "two_bones.json", [](SceneObject&, BoneRig& r) { r.SetPlayAutomatically(false); });
  Listener& first = m_engine.CreateObject("First").AddComponent<Listener>();
  Listener& second = m_engine.CreateObject("Second").AddComponent<Listener>();
  // The returned handler holds the listener by reference and its label by value. Calling it after
  // the listener is destroyed would touch a dead object, so the rig has to check the owner first.
  const auto record = [](Listener& l, std::string what) {
    return [&l, what](const std::string& tag) { l.calls.push_back(what + ":" + tag); };
  };
  EXPECT_TRUE(rig.AddUserTriggerHandler(Ref<Listener>(first), "shoot", record(first, "shoot")));
  // A refused add leaves the held handler as it was, which is why "again:hit" does not turn up in
  // the calls below.
  EXPECT_FALSE(rig.AddUserTriggerHandler(Ref<Listener>(first), "shoot", record(first, "again")));  // held
  EXPECT_TRUE(rig.AddUserTriggerHandler(Ref<Listener>(first), "land", record(first, "land")));
  EXPECT_TRUE(rig.AddUserTriggerHandler(Ref<Listener>(second), "shoot", record(second, "shoot")));

  rig.Play("attack");
  // 0.3 s carries the clip past its "hit" trigger. Handlers of one owner run in the order they
  // were added.
  rig.Step(0.3f);
  EXPECT_EQ(first.calls, (std::vector<std::string>{"shoot:hit", "land:hit"}));
  EXPECT_EQ(second.calls, std::vector<std::string>{"shoot:hit"});

  DestroyNow(second.Object());
  EXPECT_TRUE(rig.RemoveUserTriggerHandler(Ref<Listener>(first), "land"));
  first.calls.clear();
  // Stopping first makes the clip start over, so the same 0.3 s passes the trigger again.
  rig.Stop();
  rig.Play("attack");
  rig.Step(0.3f);  // the dead owner's handler is dropped, never called
  EXPECT_EQ(first.calls, std::vector<std::string>{"shoot:hit"});
}

TEST_F(BoneRigTest, AHandlerMayChangeTheRigWhileItRuns) {
  BoneRig& rig = MakeRig("Boss", "two_bones.json", [](SceneObject&, BoneRig& r) { r.SetPlayAutomatically(false); });
  Listener& listener = m_engine.CreateObject("L").AddComponent<Listener>();
  rig.AddUserTriggerHandler(Ref<Listener>(listener), "next", [&](const std::string& tag) {
    listener.calls.push_back(tag);
    // The lambda removes its own entry and then goes on using its captures, so the rig must keep
    // the running callable alive until it returns.
    rig.RemoveUserTriggerHandler(Ref<Listener>(listener), "next");
    rig.Play("walk");
  });
  rig.Play("attack");
  rig.Step(0.3f);
  EXPECT_EQ(listener.calls, std::vector<std::string>{"hit"});
  EXPECT_TRUE(rig.IsPlaying("walk"));
}

TEST_F(BoneRigTest, AHandlerMayDestroyTheRigAtOnce) {
  BoneRig& rig = MakeRig("Bombee", "two_bones.json", [](SceneObject&, BoneRig& r) { r.SetPlayAutomatically(false); });
  Listener& listener = m_engine.CreateObject("L").AddComponent<Listener>();
  Listener& late = m_engine.CreateObject("Late").AddComponent<Listener>();
  // After the handler has run, the plain reference to the rig dangles; this one can still be asked
  // whether the rig exists.
  const Ref<BoneRig> weak(rig);
  rig.AddUserTriggerHandler(Ref<Listener>(listener), "die", [&](const std::string& tag) {
    listener.calls.push_back(tag);
    DestroyNow(rig.Object());
  });
  // Added second, so its turn would come after the rig has been destroyed.
  rig.AddUserTriggerHandler(Ref<Listener>(late), "after", [&](const std::string& tag) { late.calls.push_back(tag); });
  rig.Play("idle");
  // An engine frame rather than rig.Step: the rig is destroyed inside its own update, and the
  // engine's loop has to cope with that too.
  Step();
  EXPECT_FALSE(weak);
  EXPECT_EQ(listener.calls, std::vector<std::string>{"start"});
  EXPECT_TRUE(late.calls.empty());  // the rig's handlers went with it
  // One more frame shows that the engine runs on without the rig.
  Step();
}

TEST_F(BoneRigTest, BoneColorsBlendByWeightAndFlashesRunTheirCycles) {
  BoneRig& rig = MakeRig("Hero", "boxes.json", [](SceneObject&, BoneRig& r) { r.SetPlayAutomatically(false); });
  BoneRenderer& renderer = *rig.renderer();
  // Looks the item up on each call, as a step may rebuild the items, and returns a copy of its
  // colour.
  const auto torso = [&] { return renderer.items()[0].color; };
  // Slot white x box grey x mesh white.
  EXPECT_TRUE(ApproxEqual(torso(), Color(0.5f, 0.5f, 0.5f, 1.0f)));
  // The mesh colour multiplies in, alpha included: grey 0.5 times (1, 0, 0, 0.5) gives (0.5, 0, 0,
  // 0.5). The renderer shows it after the next step.
  rig.SetMeshColor(Color(1.0f, 0.0f, 0.0f, 0.5f));
  rig.Step(0.0f);
  EXPECT_TRUE(ApproxEqual(torso(), Color(0.5f, 0.0f, 0.0f, 0.5f)));
  rig.SetMeshColor(Color::White());
  ASSERT_TRUE(rig.SetBoneColor("body", Color(0.0f, 0.0f, 1.0f, 1.0f), 0.5f));
  rig.Step(0.0f);
  // Each channel moves by the weight: red 0.5 + (0 - 0.5) * 0.5 = 0.25, blue 0.5 + (1 - 0.5) * 0.5
  // = 0.75.
  EXPECT_TRUE(ApproxEqual(torso(), Color(0.25f, 0.25f, 0.75f, 1.0f)));  // rgb half way to blue, alpha kept
  EXPECT_EQ(rig.GetBoneColorWeight("body"), 0.5f);

  // Two cycles over 1 s: each 0.5 s goes from (red, 0.8) to (black, 0.5).
  ASSERT_TRUE(rig.FlashBone("body", Color::Red(), 0.8f, Color::Black(), 0.5f, 1.0f, 2, true));
  // The step is the time since the row before, so rows depend on their order. The flash is checked
  // at 0, 0.25, 0.5, 0.95 and 1.05 s.
  struct Case { const char* name; float step; Color color; float weight; bool flashing; };
  // Colour and weight run linearly within a cycle. At 0.95 s the second cycle is 0.45 / 0.5 = 0.9
  // done, so red is 1 - 0.9 = 0.1 and the weight 0.8 - 0.3 * 0.9 = 0.53. At 0.5 s the new cycle's
  // start wins over the old one's end.
  const Case cases[] = {
      {"start", 0.0f, Color::Red(), 0.8f, true},
      {"middle of the first cycle", 0.25f, Color(0.5f, 0.0f, 0.0f, 1.0f), 0.65f, true},
      {"start of the second cycle", 0.25f, Color::Red(), 0.8f, true},
      {"near the end", 0.45f, Color(0.1f, 0.0f, 0.0f, 1.0f), 0.53f, true},
      {"after the end: what it had before", 0.1f, Color(0.0f, 0.0f, 1.0f, 1.0f), 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.Step(c.step);
    EXPECT_TRUE(ApproxEqual(rig.GetBoneColor("body"), c.color, 1e-4f));
    EXPECT_NEAR(rig.GetBoneColorWeight("body"), c.weight, 1e-4f);
    EXPECT_EQ(rig.IsFlashing("body"), c.flashing);
  }
  // Without the reset the bone keeps the end colour; ResetBoneColors brings the authored one back.
  rig.FlashAllBones(Color::Red(), 1.0f, Color::Green(), 0.25f, 0.5f, 1, false);
  // Past the flash's 0.5 s, so the end values are stored exactly and can be compared without a
  // tolerance.
  rig.Step(0.6f);
  EXPECT_EQ(rig.GetBoneColor("head"), Color::Green());
  EXPECT_EQ(rig.GetBoneColorWeight("head"), 0.25f);
  rig.ResetBoneColors();
  EXPECT_EQ(rig.GetBoneColor("body"), Color::White());
  EXPECT_EQ(rig.GetBoneColorWeight("body"), 0.0f);
  // A bone the skeleton does not have is refused with false.
  EXPECT_FALSE(rig.SetBoneColor("wing", Color::Red(), 1.0f));
}

TEST_F(BoneRigTest, ANewFlashReplacesTheRunningOneAndStillRestoresTheStart) {
  BoneRig& rig = MakeRig("Hero", "boxes.json", [](SceneObject&, BoneRig& r) { r.SetPlayAutomatically(false); });
  rig.SetBoneColor("body", Color::Blue(), 0.2f);
  rig.FlashBone("body", Color::Red(), 0.8f, Color::Black(), 0.5f, 1.0f, 1, true);
  rig.Step(0.5f);
  // Half-way through, the bone carries the first flash's blend, (0.5, 0, 0) at weight 0.65. The
  // second flash must restore the blue at 0.2 from before both, not the blend it finds.
  rig.FlashBone("body", Color::White(), 1.0f, Color::White(), 1.0f, 0.2f, 1, true);
  rig.Step(0.3f);
  EXPECT_EQ(rig.GetBoneColor("body"), Color::Blue());
  EXPECT_NEAR(rig.GetBoneColorWeight("body"), 0.2f, 1e-6f);
}

TEST_F(BoneRigTest, MaterialsAreSharedUntilSwapped) {
  BoneRig& a = MakeRig("A", "boxes.json");
  BoneRig& b = MakeRig("B", "boxes.json");
  ASSERT_EQ(a.materials().size(), 2u);
  EXPECT_EQ(a.materials()[1], b.materials()[1]);  // one object per path
  EXPECT_EQ(a.materials()[1]->name(), "HeroFace");
  // Compares the pointers, so rig and renderer must hold the same objects, not equal copies.
  EXPECT_EQ(a.materials(), a.renderer()->sharedMaterials());   // what the rig draws with
  a.materials()[1]->SetColor("_TintColor", Color(1, 1, 1, 0.5f));
  EXPECT_EQ(b.materials()[1]->GetColor("_TintColor").a, 0.5f);  // a write to a shared material shows on both

  // Private copies, as the animation facade's ReplaceMaterials makes them.
  std::weak_ptr<Material> shared = a.materials()[0];
  const MaterialRef copyA = CopyBoneMaterial(*a.materials()[0], "Bone/Default (A)");
  EXPECT_TRUE(a.SetMaterial(0, copyA));
  // Index 7 lies beyond the two materials; the call is refused and the list does not grow.
  EXPECT_FALSE(a.SetMaterial(7, copyA));
  copyA->SetColor("_TintColor", Color::Red());
  EXPECT_EQ(b.materials()[0]->GetColor("_TintColor"), Color::White());
  // Returns how many entries were replaced. Entry 0 already holds the copy, so afterwards both
  // entries point to it.
  EXPECT_EQ(a.SwapMaterial(a.materials()[1], copyA), 1);
  EXPECT_EQ(a.materials()[0], a.materials()[1]);
  Step();
  EXPECT_EQ(a.renderer()->items()[0].material, 0);

  // Once no rig holds the shared one, it is released.
  EXPECT_EQ(b.SwapMaterial(b.materials()[0], CopyBoneMaterial(*b.materials()[0], "Bone/Default (B)")), 1);
  // Rig A let go of this material at SetMaterial and rig B just now. It would still be alive if
  // the cache by path owned its materials.
  EXPECT_TRUE(shared.expired());
}

TEST_F(BoneRigTest, AnArtLessSkeletonDrawsItsBonesWithBoundsHeadless) {
  BoneRig& rig = MakeRig("Critter", "art_less.json", [](SceneObject& o, BoneRig& r) {
    // Set before waking, so the renderer's first items and bounds are already in world space
    // around x = 5, with no step taken.
    r.SetPlayAutomatically(false);
    o.GetTransform().SetPosition({5, 0, 0});
  });
  BoneRenderer& renderer = *rig.renderer();
  ASSERT_EQ(renderer.items().size(), 2u);
  for (const BoneDrawItem& item : renderer.items()) EXPECT_EQ(item.kind, BoneDrawItem::Kind::Shape);
  EXPECT_EQ(renderer.label(), "Critter");
  EXPECT_EQ(renderer.labelPosition(), Vec3(5, 0, 0));
  // hips from x 5 to 6, tail from 6 to 8, 0.4 wide at most.
  EXPECT_NEAR(renderer.bounds().Min().x, 5.0f, 1e-5f);
  EXPECT_NEAR(renderer.bounds().Max().x, 8.0f, 1e-5f);
  // Half of the greatest width, 0.4 / 2, above the bone's axis.
  EXPECT_NEAR(renderer.bounds().Max().y, 0.2f, 1e-5f);
  EXPECT_EQ(renderer.items()[1].color, Color::Green());
  // With no colour of its own in the skeleton, a bone takes one derived from its name, so it is
  // the same in each run.
  EXPECT_EQ(renderer.items()[0].color, ColorFromName("hips"));

  rig.Play("wag");
  rig.Step(0.5f);  // the tail points up
  // The tail, 2 long, now stands on the end of the hips at (6, 0). It reaches y = 2, and its half
  // width puts the right edge at 6 + 0.2 = 6.2.
  EXPECT_NEAR(renderer.bounds().Max().y, 2.0f, 1e-4f);
  EXPECT_NEAR(renderer.bounds().Max().x, 6.2f, 1e-4f);
}

TEST_F(BoneRigTest, SlotsWithoutArtShowTheirBone) {
  BoneRig& rig = MakeRig("Hero", "boxes.json", [](SceneObject&, BoneRig& r) { r.SetPlayAutomatically(false); });
  const std::vector<BoneDrawItem>& items = rig.renderer()->items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].kind, BoneDrawItem::Kind::Quad);  // the box
  // The left edge at x = -1 and the top at y = 0.5 fit a box of 2 by 1 centred on the origin.
  EXPECT_NEAR(items[0].corners[0].x, -1.0f, 1e-5f);
  EXPECT_NEAR(items[0].corners[2].y, 0.5f, 1e-5f);
  EXPECT_EQ(items[1].kind, BoneDrawItem::Kind::Shape);  // the sprite sheet is not there
  // The item names its bone by index.
  EXPECT_EQ(items[1].bone, 1);
  // One shape among the items is enough for the name to be shown.
  EXPECT_EQ(rig.renderer()->label(), "Hero");
}

TEST_F(BoneRigTest, BoneColliderReportsEnterAndExitWithItsTag) {
  BoneRig& rig = MakeRig("Hero", "two_bones.json", [&](SceneObject& o, BoneRig& r) {
    r.SetPlayAutomatically(false);
    o.SetLayer(3);
    Rigidbody& body = o.AddComponent<Rigidbody>();  // the character's own kinematic body
    body.SetIsKinematic(true);
  });
  SceneObject& target = m_engine.CreateObject("HitBox");
  // One unit wide around 1.5, the box spans x from 1 to 2, where the fist rests in the unposed
  // rig.
  target.GetTransform().SetPosition({1.5f, 0.0f, 0.0f});
  BoxCollider& hitBox = target.AddComponent<BoxCollider>();
  hitBox.SetSize({1, 1, 1});
  hitBox.SetIsTrigger(true);

  Listener& listener = m_engine.CreateObject("Combat").AddComponent<Listener>();
  rig.AddColliderTriggerHandler(Ref<Listener>(listener), "hits", [&](const std::string& tag, Collider& other, bool enter) {
    listener.calls.push_back(tag + (enter ? " enter " : " exit ") + other.Object().Name());
  });
  EXPECT_EQ(rig.GetColliderObject("fist")->Layer(), 3);
  // Contacts are reported by the physics step, so the test waits for the call within a limit of 10
  // instead of counting on a certain frame.
  StepUntil([&] { return !listener.calls.empty(); }, 10);
  EXPECT_EQ(listener.calls, std::vector<std::string>{"attack enter HitBox"});
  rig.Object().GetTransform().SetPosition({20, 0, 0});
  StepUntil([&] { return listener.calls.size() > 1; }, 10);
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"attack enter HitBox", "attack exit HitBox"}));

  // The clip's enabled keys switch the collider: off at its start, so back over the box nothing enters.
  listener.calls.clear();
  rig.Play("attack");
  // Speed 0 holds the clip at its start, where its key has the collider switched off.
  rig.GetState("attack")->SetSpeed(0.0f);
  // The key has to take effect while the rig is still far away; moved back first, the fist could
  // enter the box while still switched on.
  Step();
  rig.Object().GetTransform().SetPosition({0, 0, 0});
  Step(3);
  EXPECT_TRUE(listener.calls.empty());
  // Shows that the silence above comes from the switched-off collider and not from a fist that
  // missed the box.
  EXPECT_FALSE(rig.GetColliderObject("fist")->GetComponent<BoxCollider>()->IsEnabled());
}

TEST_F(BoneRigTest, AColliderTagTheProjectDoesNotDeclareIsReportedOnceAndStillHandedOn) {
  BoneRig& rig = MakeRig("Hero", "two_bones.json", [](SceneObject&, BoneRig& r) { r.SetPlayAutomatically(false); });
  BoxCollider& hitBox = m_engine.CreateObject("HitBox").AddComponent<BoxCollider>();
  Listener& listener = m_engine.CreateObject("Combat").AddComponent<Listener>();
  rig.AddColliderTriggerHandler(Ref<Listener>(listener), "hits", [&](const std::string& tag, Collider&, bool) {
    listener.calls.push_back(tag);
  });
  engine::test::LogCapture log;
  // Called directly, without physics. The declared tag and the empty one give no warning, the
  // unknown one warns the first time only, and all four calls reach the handler.
  for (const char* tag : {"attack", "atack", "atack", ""}) rig.DispatchColliderTrigger(tag, hitBox, true);
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"attack", "atack", "atack", ""}));
  EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"tag \"atack\" is not in the tags of "
                                                                    "data/project.json; it works, but add it there"});
}

TEST_F(BoneRigTest, AuthoredFieldsLoadTheSkeletonOncePerPath) {
  Application::SetContentPath(QUIB_TEST_FIXTURES);
  // Skeletons cached by an earlier test must not answer for the paths read here.
  ClearSkeletonCache();
  const auto make = [&](const std::string& name, const char* fields) -> BoneRig& {
    SceneObject& object = m_engine.CreateObject(name);
    object.SetActive(false);
    BoneRig& rig = object.AddComponent<BoneRig>();
    // The fields are filled in while the object is inactive, so the rig finds its skeleton path
    // and overrides when it wakes.
    EXPECT_TRUE(ReadRecordJson(fields, rig, name + ".json"));
    object.SetActive(true);
    return rig;
  };
  BoneRig& a = make("A", R"({"m_skeleton": "two_bones.json", "m_defaultClip": "walk", "m_playAutomatically": false,
                             "m_meshColor": [1, 0, 0, 1], "m_materials": ["resources/Materials/Glow.json"]})");
  BoneRig& b = make("B", R"({"m_skeleton": "two_bones.json"})");
  // Compares addresses: both rigs must refer to one loaded skeleton.
  EXPECT_EQ(&a.skeleton(), &b.skeleton());  // one read-only copy for every rig
  EXPECT_EQ(a.defaultClip(), "walk");
  // Without an authored default clip the skeleton's own applies.
  EXPECT_EQ(b.defaultClip(), "idle");
  EXPECT_FALSE(a.playAutomatically());
  EXPECT_EQ(a.meshColor(), Color::Red());
  // The authored list takes the place of the skeleton's materials, while rig B keeps those.
  ASSERT_EQ(a.materials().size(), 1u);
  EXPECT_EQ(a.materials()[0]->name(), "Glow");
  EXPECT_EQ(b.materials()[0]->name(), "Default");
  Step();
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_TRUE(b.IsPlaying("idle"));
  // The cache outlives the test, so it is emptied again for the tests that follow.
  ClearSkeletonCache();
}

}  // namespace
}  // namespace engine::bone
