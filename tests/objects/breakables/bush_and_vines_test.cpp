// The shipped bush and vines over the shipped hero: what one hit and a second one do, the bush's loot in
// its zone, the way the vines open, and how long each stays before it goes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/doodads/doodad_id.h"
#include "engine/core/time/time.h"
#include "engine/physics/collider.h"
#include "objects/breakables/bush.h"
#include "objects/breakables/vines.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/anim/ov_stub_anim.h"
#include "tests/objects/breakables/breakables_fixture.h"
#include "world/contracts/i_loot_manager.h"

namespace game {
namespace {

// Checks breakables that play a clip after the first hit and vanish when it ends. Place puts a
// shipped doodad in the scene, Punch strikes it, and SecondsUntilGone steps the engine until the
// doodad's reference reads null. Loot rolls are recorded by a stub installed as the loot manager,
// and sounds are counted by the fixture's audio. FRAME is one engine step, used as the tolerance
// of the timing checks.
constexpr float FRAME = float(engine::test::FRAME);

/// Records every loot roll: "BushSwampChestLoot (4.00, 0.00)".
struct LootStub final : engine::Component, ILootManager {
  // The stub is the installed manager from Awake to OnDestroy, so destroying its object is enough
  // to remove it.
  void Awake() override { ILootManager::Install(*this); }
  void OnDestroy() override { ILootManager::Uninstall(*this); }
  void Init() override {}
  void GenerateLoot(const std::string& tableId, engine::Vec2 at) override {
    // One string holds both table and position, so comparing the list with a single entry checks
    // the table, the place and the number of rolls together.
    rolls.push_back(tableId + " " + MakeDoodadId("", at.x, at.y));
  }
  std::vector<std::string> rolls;
};

class BushAndVinesTest : public test::BreakablesTest {
protected:
  void SetUp() override {
    BreakablesTest::SetUp();
    // Punch credits its damage to the hero, so he has to exist before any test strikes.
    Hero(1);
  }

  template <class T>
  T& Place(const char* path, engine::Vec3 at) {
    T* doodad = FromTemplate<T>(path, at);
    EXPECT_NE(doodad, nullptr) << path;
    doodad->OnInit(nullptr);
    return *doodad;
  }

  LootStub& InstallLoot() {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("LootManager");
    LootStub& loot = o.AddComponent<LootStub>();
    m_engine.WakeTree(o);
    return loot;
  }

  int Played(const char* clip) {
    // Looks the clip up without adding an entry; a clip that never played counts as 0.
    const auto it = m_audio->played.find(clip);
    return it != m_audio->played.end() ? it->second : 0;
  }

  /// Engine seconds until `object` is destroyed, at most `limit`.
  float SecondsUntilGone(const engine::Ref<engine::SceneObject>& object, float limit = 2.0f) {
    // The reference reads null once its object is destroyed. The limit keeps a doodad that never
    // goes from hanging the test: the result is then about the limit, which the caller's
    // comparison rejects.
    const float start = engine::Time::time();
    while (object.Get() != nullptr && engine::Time::time() - start < limit) Step();
    return engine::Time::time() - start;
  }
};

TEST_F(BushAndVinesTest, ABushHitTwiceDropsItsZonesLootOnceAndGoesWhenItsClipEnds) {
  // The zone's name is the middle part of the expected table id, so the room must lie in it before
  // the bush is hit.
  EnterZone("Swamp");
  LootStub& loot = InstallLoot();
  Bush& bush = Place<Bush>("templates/objects/bush.json", {4, 0, 0});
  ASSERT_NE(bush.bushAnim(), nullptr);
  EXPECT_EQ(bush.bushAnim()->currentClip(), std::optional<std::string>("idle"));
  // Taken while the bush is alive; after its destruction the plain reference must not be used, but
  // this one can still be asked.
  const engine::Ref<engine::SceneObject> object(bush.Object());
  Punch(bush);
  // This strike lands while the die clip is running and must add neither loot nor sound.
  Punch(bush);
  EXPECT_EQ(loot.rolls, std::vector<std::string>{"BushSwampChestLoot (4.00, 0.00)"});
  EXPECT_EQ(Played("BushRustle"), 1);
  EXPECT_EQ(bush.bushAnim()->currentClip(), std::optional<std::string>("die"));
  // Read now, because the art goes with the bush.
  const float clip = bush.bushAnim()->GetLength("die");
  EXPECT_GT(clip, 0.0f);
  // Engine time, not the game clock: a pause does not keep a dying bush.
  m_manager->Pause(true, false);
  // Time advances in whole frames, so the end may be up to one frame off the clip's length; the
  // extra 1e-4 covers rounding.
  EXPECT_NEAR(SecondsUntilGone(object), clip, FRAME + 1e-4f);
}

TEST_F(BushAndVinesTest, TheAttackedEffectStaysBehindAndIsClearedTenSecondsLater) {
  Bush& bush = Place<Bush>("templates/objects/bush.json", {4, 0, 0});
  // The effect starts as a child of the bush, so it would be destroyed along with it unless it is
  // detached first.
  engine::SceneObject& effectObject = m_engine.CreateObjectAsleep("Leaves", &bush.Object());
  bush.m_attackedEffect = engine::Ref<OvAnim>(effectObject.AddComponent<OvStubAnim>());
  m_engine.WakeTree(effectObject);
  const engine::Ref<engine::SceneObject> bushObject(bush.Object());
  const engine::Ref<engine::SceneObject> effect(effectObject);
  Punch(bush);
  // The time is not needed here; the call just runs the engine until the bush is gone.
  SecondsUntilGone(bushObject);
  ASSERT_EQ(bushObject.Get(), nullptr);
  ASSERT_NE(effect.Get(), nullptr) << "the effect outlives its bush";
  EXPECT_EQ(effect->GetTransform().Parent(), nullptr);
  // The ten seconds are counted from the bush's end, not from the punch. The limit of 12 leaves
  // room for a late removal to show as a wrong time.
  EXPECT_NEAR(SecondsUntilGone(effect, 12.0f), AttackableDoodad::ATTACKED_EFFECT_SECONDS, FRAME + 1e-4f);
}

TEST_F(BushAndVinesTest, VinesOpenTheWayAtOnceAndASecondHitRestartsNothing) {
  struct Case {
    const char* path;
  };
  const Case cases[] = {{"templates/objects/horizontal_vines.json"}, {"templates/objects/vertical_vines.json"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Vines& vines = Place<Vines>(c.path, {4, 3, 0});
    ASSERT_NE(vines.vinesAnim(), nullptr);
    ASSERT_NE(vines.m_blockerCollider.Get(), nullptr);
    EXPECT_TRUE(vines.m_blockerCollider->IsEnabled());
    const engine::Ref<engine::SceneObject> object(vines.Object());
    // The sound counts carry over from one case to the next, so each case measures the difference.
    const int snaps = Played("VinesSnap");
    Punch(vines);
    EXPECT_FALSE(vines.m_blockerCollider->IsEnabled()) << "the way opens with the hit";
    EXPECT_FALSE(vines.hitBox()->isEnabled());
    EXPECT_EQ(vines.vinesAnim()->currentClip(), std::optional<std::string>("breakApart"));
    const float clip = vines.vinesAnim()->GetLength("breakApart");
    Step(3);
    // Damage is dealt straight to the hit box, although the first strike has disabled it. Three
    // frames, 0.05 s, have passed, so a restarted timer would end that much late and miss the
    // one-frame tolerance.
    Punch(vines);
    EXPECT_EQ(Played("VinesSnap") - snaps, 1);
    EXPECT_NEAR(SecondsUntilGone(object) + 3 * FRAME, clip, FRAME + 1e-4f) << "the second hit kept the first timer";
  }
}

}  // namespace
}  // namespace game
