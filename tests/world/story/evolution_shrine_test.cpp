// The shipped evolution shrine's graph over the code-built hero: it evolves him one form a step up to its
// "toLevel", leaves a hero who is already there alone, and only warns and retries where there is no hero.
#include <gtest/gtest.h>

#include "tests/support/log_capture.h"
#include "tests/world/story/story_test_fixture.h"

namespace game {
namespace {

class EvolutionShrineTest : public test::StoryTest {
protected:
  EvolutionShrineTest() { AddShippedGraph("evolution_shrine"); }
};

TEST_F(EvolutionShrineTest, FromTheFirstFormTwoStepsRaiseTheHighestFormAndEvolveHimToTheThird) {
  MakeTaggedQuib(1, 1);
  engine::Fsm& shrine = MakeScript("Shrine", "evolution_shrine");
  Wait(0.2f);
  EXPECT_EQ(test::CountedLevelUp::g_evolves, 0) << "the steps begin a quarter second after the start";
  Wait(0.2f);
  EXPECT_EQ(test::CountedLevelUp::g_evolves, 1);
  EXPECT_EQ(m_quib->stats()->level(), 2);
  EXPECT_EQ(m_quib->stats()->maxLevel(), 3);
  Wait(3.0f);
  EXPECT_EQ(test::CountedLevelUp::g_evolves, 2);
  EXPECT_EQ(m_quib->stats()->level(), 3);
  EXPECT_EQ(shrine.ActiveStateName(), "Done");
}

TEST_F(EvolutionShrineTest, AHeroAlreadyInTheFormIsLeftAlone) {
  MakeTaggedQuib(3, 3);
  engine::Fsm& shrine = MakeScript("Shrine", "evolution_shrine");
  Wait(2.0f);
  EXPECT_EQ(test::CountedLevelUp::g_evolves, 0);
  EXPECT_EQ(shrine.ActiveStateName(), "Done");
}

TEST_F(EvolutionShrineTest, AnEvolveRefusedUnderALowCeilingIsTriedAgainEverySettle) {
  engine::SceneObject& ceiling = Ceiling(1.2f);   // room for the first form (1 tall), not the second (1.5)
  MakeTaggedQuib(1, 1);
  engine::Fsm& shrine = MakeScript("Shrine", "evolution_shrine");
  Wait(1.0f);
  EXPECT_EQ(test::CountedLevelUp::g_evolves, 2) << "at 0.25 s and again at 0.85 s";
  EXPECT_EQ(m_quib->stats()->level(), 1);
  EXPECT_NE(shrine.ActiveStateName(), "Done");

  engine::DestroyNow(ceiling);
  Wait(2.0f);
  EXPECT_EQ(m_quib->stats()->level(), 3);
  EXPECT_EQ(shrine.ActiveStateName(), "Done");
}

TEST_F(EvolutionShrineTest, WithoutAHeroItOnlyWarnsAndRetries) {
  engine::test::LogCapture log;
  engine::Fsm& shrine = MakeScript("Shrine", "evolution_shrine");
  Wait(2.0f);   // the checks at 0.25 s, 0.85 s and 1.45 s
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Warning, "LevelRequirementAction in state 'Check'"), 3);
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Warning, "RaiseQuibMaxLevel in state 'Raise'"), 3);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_NE(shrine.ActiveStateName(), "Done");
}

}  // namespace
}  // namespace game
