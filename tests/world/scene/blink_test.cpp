// The white flash of an enemy's bone animation, and the material swap a boss uses, on rigs that share
// the materials of one skeleton file.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/bone/bone_rig.h"
#include "engine/bone/register_bone_types.h"
#include "engine/bone/skeleton_data.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/material.h"
#include "presentation/anim/ov_bone_anim.h"
#include "core/base/i_gameplay_manager.h"
#include "framework/events/pause_event.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "world/scene/blink.h"
#include "world/scene/swap_animation_material.h"

namespace game {
namespace {

using engine::MaterialRef;
using engine::bone::BoneRig;

/// A running gameplay scene's pause state, never paused: the game clock counts.
struct RunningGame final : engine::Component, IGameplayManager {
  // Install and Uninstall are paired over the component's life, so the manager does not stay
  // registered once its object is destroyed.
  void Awake() override { IGameplayManager::Install(*this); }
  void OnDestroy() override { IGameplayManager::Uninstall(*this); }
  const PauseEvent& pauseData() const override { return state; }
  PauseEvent state{false, false};
};

// Two slots on two materials of the file, as an enemy's body and its eyes.
constexpr const char* SKELETON = R"({
    "bones": [{"name": "body", "length": 1}],
    "slots": [{"name": "torso", "bone": "body", "attachment": "box"},
              {"name": "eyes", "bone": "body", "attachment": "box", "material": 1}],
    "attachments": {"box": {"type": "box", "size": [1, 1]}},
    "materials": ["resources/Materials/Bone/Default.json", "resources/Materials/Water/Surface.json"],
    "clips": [{"name": "idle", "length": 1, "loop": true}]})";

// MakeBlinker builds an enemy, RigOf finds its rig again and Whiteness reduces that rig's
// materials to one number. The tests compare that number frame by frame.
class BlinkTest : public engine::test::EngineTest {
protected:
  BlinkTest() {
    // Set before the skeleton is parsed and before a test loads a material, because both name
    // their materials by relative paths.
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;   // the shipped bone materials
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterBoneTypes(registry);
    // Must exist before a blink starts: the blink is timed in game seconds, and this object
    // reports the game as not paused.
    engine::SceneObject::Create("GameplayManager").AddComponent<RunningGame>();
    m_skeleton = engine::bone::ParseSkeleton(SKELETON, "blinker.json");
  }

  /// An enemy: the blink on its root, the rig on a child, as the templates place them.
  Blink& MakeBlinker(const std::string& name, bool withRig = true) {
    engine::SceneObject& root = engine::SceneObject::Create(name);
    // The object is put together while inactive and switched on at the end, so its components
    // start with the rig child, skeleton and play setting already in place.
    root.SetActive(false);
    Blink& blink = root.AddComponent<Blink>();
    if (withRig) {
      engine::SceneObject& art = engine::SceneObject::Create("Art", &root);
      BoneRig& rig = art.AddComponent<BoneRig>();
      rig.SetSkeletonData(m_skeleton);
      rig.SetPlayAutomatically(false);
    }
    root.SetActive(true);
    return blink;
  }
  // Dereferences the search result unchecked, so it may be called only for a blinker made with a
  // rig.
  static BoneRig& RigOf(Blink& blink) { return *blink.Object().GetComponentInChildren<BoneRig>(); }
  // Takes the largest value over the rig's materials, so a single whitened slot is enough to show.
  // The search starts at 0, which is also the result for a rig with no materials.
  static float Whiteness(BoneRig& rig) {
    float most = 0.0f;
    for (const MaterialRef& m : rig.materials()) most = std::max(most, m->GetFloat(Blink::COLOR_PERCENT));
    return most;
  }

  // One parsed skeleton serves the rigs of a test, so they begin on the same materials. That
  // sharing is what would expose a blink that wrote to the file's material instead of the rig's
  // own.
  std::shared_ptr<const engine::bone::SkeletonData> m_skeleton;
};

TEST_F(BlinkTest, ABlinkStaysUnderItsWhitenessEndsAtNoneAndWhitensNoOtherRig) {
  Blink& blink = MakeBlinker("Bombee");
  Blink& other = MakeBlinker("Bombee (1)");
  Step();
  blink.StartBlink(1.0f);
  float most = 0.0f;
  int frames = 0;
  // The limit is twice the 60 frames expected for one second. A blink that never ended would leave
  // the loop and fail the check below instead of hanging the test.
  while (blink.isActive() && frames < 120) {
    Step();
    ++frames;
    most = std::max(most, Whiteness(RigOf(blink)));
    // Checked inside the loop because a leak to the other rig would last only as long as the flash
    // and be gone by the end.
    ASSERT_EQ(Whiteness(RigOf(other)), 0.0f) << "frame " << frames;
  }
  EXPECT_FALSE(blink.isActive());
  // Steps run at 60 a second, so one second is 60 steps, and the tolerance accepts 60 to 62.
  EXPECT_NEAR(frames, 61, 1);   // one game second
  EXPECT_EQ(most, 0.5f);        // it reached its cap, never more
  EXPECT_EQ(Whiteness(RigOf(blink)), 0.0f);
  // The file's own materials were never written.
  EXPECT_EQ(MaterialRef(engine::Material::LoadFile("resources/Materials/Bone/Default.json"))->GetFloat(Blink::COLOR_PERCENT),
            0.0f);
}

TEST_F(BlinkTest, StoppingEndsTheBlinkWithNoWhiteness) {
  Blink& blink = MakeBlinker("Bombee");
  Step();
  // Five seconds against the five frames stepped next, about 0.08 s, so the blink cannot have run
  // out by itself before it is stopped.
  blink.StartBlink(5.0f);
  Step(5);
  // Without this the final check for no whiteness would also pass for a blink that had never
  // whitened anything.
  ASSERT_GT(Whiteness(RigOf(blink)), 0.0f);
  blink.StopBlink();
  Step();
  EXPECT_FALSE(blink.isActive());
  EXPECT_EQ(Whiteness(RigOf(blink)), 0.0f);
}

TEST_F(BlinkTest, WithoutABoneAnimationItWarnsOnceAndDoesNothing) {
  // Capturing starts before the object is made, so a warning given while it wakes would count
  // towards the one allowed.
  engine::test::LogCapture log;
  Blink& blink = MakeBlinker("Stump", false);
  Step();
  blink.StartBlink(1.0f);
  Step(3);
  blink.StopBlink();
  EXPECT_FALSE(blink.isActive());
  ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "Stump"));
}

TEST_F(BlinkTest, ASwapFindsTheFileMaterialAlsoInTheCopiesOfARigThatHasBlinked) {
  const MaterialRef from = engine::Material::LoadFile("resources/Materials/Bone/Default.json");
  const MaterialRef to = engine::Material::LoadFile("resources/Materials/Lava/Stone.json");
  // Both must have loaded: with a null material the swap would only warn and return 0, as the next
  // test shows.
  ASSERT_TRUE(from && to);
  struct Case {
    const char* what;
    bool blinked;
  };
  // A flash whitens one rig and leaves the file's material alone, so a rig that has blinked holds
  // materials of its own. Comparing its slots with the file material by identity would then find
  // nothing, which the second case guards against.
  for (const Case c : {Case{"as loaded", false}, Case{"after a blink", true}}) {
    SCOPED_TRACE(c.what);
    Blink& blink = MakeBlinker(c.what);
    Step();
    if (c.blinked) {
      blink.StartBlink(0.1f);
      // A blink of 0.1 s takes about 6 frames, so after 10 it is over and the swap meets a rig at
      // rest.
      Step(10);
    }
    BoneRig& rig = RigOf(blink);
    // Read after the blink and before the swap, so the comparison is with whatever the slot held
    // at that moment, be it the file's material or a copy.
    const MaterialRef eyes = rig.materials()[1];
    // The result is the number of slots changed: of the two, only the torso uses the default
    // material.
    EXPECT_EQ(SwapAnimationMaterial::SwapMaterials(&rig, from, to), 1);
    EXPECT_EQ(rig.materials()[0], to);
    EXPECT_EQ(rig.materials()[1], eyes);   // the other slot keeps what it had
  }
}

TEST_F(BlinkTest, ASwapWithSomethingMissingWarnsAndChangesNothing) {
  const MaterialRef from = engine::Material::LoadFile("resources/Materials/Bone/Default.json");
  Blink& blink = MakeBlinker("Boss");
  Step();
  BoneRig& rig = RigOf(blink);
  // A copy of the list, so that it keeps the old entries even if the swap changes the rig's own.
  const std::vector<MaterialRef> before = rig.materials();
  // Created after the set-up, so the count of two below covers just the two refused swaps.
  engine::test::LogCapture log;
  EXPECT_EQ(SwapAnimationMaterial::SwapMaterials(&rig, from, nullptr), 0);
  EXPECT_EQ(SwapAnimationMaterial::SwapMaterials(nullptr, from, from), 0);
  EXPECT_EQ(rig.materials(), before);
  ASSERT_EQ(log.Count(engine::LogLevel::Warning), 2);
  // This text belongs to the first call. The animation is named by its object, the child "Art",
  // and a missing argument is written as null.
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning,
                                "] Received a null reference. No action was taken. bAnim: Art, fromMaterial: Default, "
                                "toMaterial: null"));
}

}  // namespace
}  // namespace game
