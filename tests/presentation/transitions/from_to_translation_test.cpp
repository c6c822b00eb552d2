/*
 * Drives a translation by hand with explicit times instead of stepping the engine. A start time
 * and an update time give the elapsed part of the move, and the resulting position is read back in
 * both local and world space. A second test covers a subject that dies during the move.
 */
#include "presentation/transitions/from_to_translation.h"

#include <gtest/gtest.h>

#include "tests/presentation/transitions/transition_test_support.h"

namespace game {
namespace {

class FromToTranslationTest : public test::TransitionTest {};

TEST_F(FromToTranslationTest, EasesOutInTheChosenSpace) {
  engine::SceneObject& parent = engine::SceneObject::Create("Root");
  // The offset of 100 separates the two spaces, so writing to the wrong one cannot pass.
  parent.GetTransform().SetPosition({100, 0, 0});
  engine::SceneObject& panel = engine::SceneObject::Create("Panel", &parent);
  struct Case {
    const char* name;
    TranslationSpace space;
    float at;                 // seconds into a 1 s move from x 0 to x 4
    float localX, worldX;
  };
  // At half time the ease-out has covered 0.75 of the way: 4 * 0.75 = 3. In self space that is
  // local 3 and world 103; in world space it is world 3 and local 3 - 100 = -97.
  const Case cases[] = {
      {"self: three quarters at half time", TranslationSpace::Self, 0.5f, 3.0f, 103.0f},
      {"self: at the end", TranslationSpace::Self, 1.0f, 4.0f, 104.0f},
      {"self: past the end stays there", TranslationSpace::Self, 3.0f, 4.0f, 104.0f},
      {"world: three quarters at half time", TranslationSpace::World, 0.5f, -97.0f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto t = std::make_shared<FromToTranslation>(engine::Vec3{0, 0, 0}, engine::Vec3{4, 0, 0}, &panel.GetTransform(),
                                                 c.space);
    t->SetDur(1.0f);
    t->StartTransition(10.0f, false);
    // The first argument is on the same clock as the start time of 10, so the elapsed time is
    // c.at.
    t->UpdateTransition(10.0f + c.at, c.at);
    EXPECT_NEAR(panel.GetTransform().LocalPosition().x, c.localX, 1e-4f);
    EXPECT_NEAR(panel.GetTransform().Position().x, c.worldX, 1e-4f);
    EXPECT_EQ(t->isTransitionComplete(), c.at >= 1.0f);
  }
}

TEST_F(FromToTranslationTest, ASubjectDestroyedMidwayIsLeftAlone) {
  engine::SceneObject& panel = engine::SceneObject::Create("Panel");
  auto t = std::make_shared<FromToTranslation>(engine::Vec3{0, 0, 0}, engine::Vec3{4, 0, 0}, &panel.GetTransform());
  t->SetDur(1.0f);
  t->StartTransition(0.0f, false);
  // The transition was given the address of this transform, so the update below must notice that
  // it is gone and still reach completion.
  engine::DestroyNow(panel);
  t->UpdateTransition(1.0f, 1.0f);
  EXPECT_TRUE(t->isTransitionComplete());
}

}  // namespace
}  // namespace game
