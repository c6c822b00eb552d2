// The story's ghost: it fades in on engine time, also while the game is paused, calls back once when
// shown, fades out in a second and turns toward the hero.
#include "objects/villagers/ghost.h"

#include <gtest/gtest.h>

#include "engine/core/time/time.h"
#include "tests/objects/villagers/villager_fixture.h"

namespace game {
namespace {

// Checks a ghost's fades and turning by stepping frames and reading the alpha of the animation it
// holds and the scale of its art's parent. MakeGhost places a ghost with a two-second fade-in, and
// RunEngineTime carries it to a chosen point of a fade. The fade-out is timed from full alpha, so
// the hiding test first runs the fade-in to its end.
class GhostTest : public test::VillagerTest {
protected:
  Ghost& MakeGhost(engine::Vec2 at) {
    engine::SceneObject& art = engine::SceneObject::Create("GhostArt");
    art.SetActive(false);
    test::ClipAnim& anim = art.AddComponent<test::ClipAnim>();
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Ghost");
    o.GetTransform().SetPosition({at.x, at.y, 0});
    engine::SceneObject& scale = engine::SceneObject::Create("ArtScale", &o);
    Ghost& ghost = o.AddComponent<Ghost>();
    ghost.m_timeToAppear = 2.0f;
    ghost.m_ghostAnimationTemplate = engine::Ref<OvAnim>(anim);
    ghost.m_artScaleParent = engine::Ref<engine::SceneObject>(scale);
    return Place<Ghost>(o, {});
  }
  /// Steps whole frames until the engine clock has run `seconds` more.
  void RunEngineTime(float seconds) {
    // The loop's slack of a millionth of a second keeps float rounding from costing an extra frame
    // when the clock lands on the deadline.
    const float until = engine::Time::time() + seconds;
    while (engine::Time::time() < until - 1e-6f) Step();
  }
};

TEST_F(GhostTest, ShownWithACallbackItFadesInOnEngineTimeWhilePausedAndCallsBackOnce) {
  Ghost& ghost = MakeGhost({5.0f, 1.0f});
  OvAnim& art = *ghost.ghostAnimation.Get();
  EXPECT_FALSE(art.Object().ActiveSelf());
  // A ClipAnim starts with alpha 1, so the 0 here is the ghost's doing.
  EXPECT_EQ(art.alpha(), 0.0f);
  m_manager->Pause(true, true);
  int calls = 0;

  ghost.ShowGhost([&] { ++calls; });
  EXPECT_TRUE(art.Object().ActiveSelf());
  RunEngineTime(1.0f);
  EXPECT_NEAR(art.alpha(), 0.5f, 0.02f);
  EXPECT_EQ(calls, 0);
  // 1 + 1.05 seconds passes the two-second fade-in by more than a frame.
  RunEngineTime(1.05f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(art.alpha(), 1.0f);
  RunEngineTime(1.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ghost.showing());
}

TEST_F(GhostTest, HiddenItFadesOutInASecondAndPutsItsArtAway) {
  Ghost& ghost = MakeGhost({5.0f, 1.0f});
  OvAnim& art = *ghost.ghostAnimation.Get();
  ghost.ShowGhost({});
  RunEngineTime(2.1f);

  ghost.HideGhost();
  EXPECT_EQ(art.alpha(), 1.0f);
  RunEngineTime(0.5f);
  // Half of one second leaves 0.5; a fade-out lasting m_timeToAppear would still be at 0.75.
  EXPECT_NEAR(art.alpha(), 0.5f, 0.02f);
  EXPECT_TRUE(art.Object().ActiveSelf());
  RunEngineTime(0.55f);
  EXPECT_EQ(art.alpha(), 0.0f);
  EXPECT_FALSE(art.Object().ActiveSelf());
  EXPECT_FALSE(ghost.hiding());
}

TEST_F(GhostTest, FacingTheHeroTurnsTheArtToHisSide) {
  MakeQuib(1, 3, 0.0f);
  Ghost& ghost = MakeGhost({5.0f, 1.0f});
  engine::Transform& scale = ghost.m_artScaleParent.Get()->GetTransform();
  // A scale of 2 shows that turning flips the sign of x and keeps its size.
  scale.SetLocalScale({2.0f, 2.0f, 1.0f});

  ghost.FaceQuib();
  EXPECT_EQ(scale.LocalScale().x, -2.0f) << "the hero stands to the left";
  m_quib->GetTransform().SetPosition({9.0f, 1.0f, 0.0f});
  ghost.FaceQuib();
  EXPECT_EQ(scale.LocalScale().x, 2.0f);
  EXPECT_EQ(scale.LocalScale().y, 2.0f);
}

}  // namespace
}  // namespace game
