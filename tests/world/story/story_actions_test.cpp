// The story actions of the level scripts, each hosted by a one-state graph: the checks and raises of the
// hero's form, with and without a hero, and the base's inventory look-up.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"
#include "tests/world/story/story_test_fixture.h"
#include "world/story/scripted_action.h"

namespace game {
namespace {

using test::StoryTest;

/// `action` with its int field `field` at `value`, alone in a state that leaves on FINISHED or "fail".
std::string OneStateGraph(const std::string& action, const std::string& field, int value) {
  // Action and field go in between quotes and the value without them, so a value of 2 reaches the
  // graph as a JSON number, as in "m_minLevel": 2. Neither name may hold a quote.
  return R"({"start": "Run", "states": [
      {"name": "Run", "actions": [{"type": ")" + action + R"(", "fields": {")" + field + R"(": )" +
         std::to_string(value) + R"(}}], "on": {"FINISHED": "Done", "fail": "Failed"}},
      {"name": "Done"}, {"name": "Failed"}]})";
}

TEST_F(StoryTest, LevelRequirementPassesAtOrAboveTheLevelAndFailsBelowIt) {
  struct Case {
    int heroLevel, minLevel;
    const char* expected;
  };
  // {2, 2} and {1, 1} fix the boundary, where an equal level passes; {1, 2} and {2, 3} are one
  // level short and take "fail".
  const Case cases[] = {{1, 2, "Failed"}, {2, 2, "Done"}, {3, 2, "Done"}, {1, 1, "Done"}, {2, 3, "Failed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.heroLevel) + ", at least " + std::to_string(c.minLevel));
    MakeQuib(c.heroLevel, 3);
    // The two levels make a graph name for each case, such as "check 12" or "check 23"; they stay
    // distinct while the levels have one digit.
    const std::string name = "check " + std::to_string(c.heroLevel) + std::to_string(c.minLevel);
    engine::fsm::FsmRuntime::Current().Library().AddText(name, OneStateGraph("LevelRequirementAction", "m_minLevel", c.minLevel));
    engine::Fsm& script = MakeScript(name, name);
    Step(2);
    EXPECT_EQ(script.ActiveStateName(), c.expected);
    // The next case builds its own hero and machine, so this pair must not step along with it.
    // After this, m_quib is not to be used until the next MakeQuib.
    engine::DestroyNow(m_quib->Object());
    engine::DestroyNow(script.Object());
  }
}

TEST_F(StoryTest, RaiseQuibMaxLevelOnlyRaisesAndIsClampedToTheHerosForms) {
  struct Case {
    int maxLevel, desired, expected;
  };
  // {3, 2} asks for less than he has and leaves 3 in place, while {1, 7} asks for more than his
  // three forms and stops at 3.
  const Case cases[] = {{1, 2, 2}, {1, 3, 3}, {3, 2, 3}, {2, 2, 2}, {1, 7, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("highest " + std::to_string(c.maxLevel) + ", raised to " + std::to_string(c.desired));
    // He starts at level 1 in each case, so the level check below notices a raise that also
    // changed his current form.
    MakeQuib(1, c.maxLevel);
    const std::string name = "raise " + std::to_string(c.maxLevel) + std::to_string(c.desired);
    engine::fsm::FsmRuntime::Current().Library().AddText(name, OneStateGraph("RaiseQuibMaxLevel", "m_desiredLevel", c.desired));
    engine::Fsm& script = MakeScript(name, name);
    Step(2);
    EXPECT_EQ(script.ActiveStateName(), "Done");
    EXPECT_EQ(m_quib->stats()->maxLevel(), c.expected);
    EXPECT_EQ(m_quib->stats()->level(), 1) << "raising the highest form evolves nobody";
    engine::DestroyNow(m_quib->Object());
    engine::DestroyNow(script.Object());
  }
}

TEST_F(StoryTest, WithoutAHeroTheChecksWarnNamingActionAndStateAndTakeTheirNeutralBranch) {
  struct Case {
    const char* action;
    const char* field;
    const char* expected;
  };
  // With no hero there is nothing to raise, so that action just finishes, while the level check
  // counts as not met.
  const Case cases[] = {{"RaiseQuibMaxLevel", "m_desiredLevel", "Done"}, {"LevelRequirementAction", "m_minLevel", "Failed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    engine::fsm::FsmRuntime::Current().Library().AddText(c.action, OneStateGraph(c.action, c.field, 2));
    // The capture starts before the machine is made, so warnings from its first frame are caught.
    engine::test::LogCapture log;
    engine::Fsm& script = MakeScript(std::string("no hero ") + c.action, c.action);
    Step(2);
    EXPECT_EQ(script.ActiveStateName(), c.expected);
    EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Warning, {c.action, "state 'Run'", "no hero"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  }
}

/// Shows the base's inventory to the test.
struct InventoryReader final : ScriptedAction {
  // Asks the base on each call and stores nothing here, so a pointer that stays the same was kept
  // by the base.
  IInventoryService* Read() { return inventory(); }
};

TEST_F(StoryTest, TheInventoryIsAskedForAgainWhileThereIsNoneAndKeptOnceFound) {
  ServiceLocator& locator = *ServiceLocator::Get();
  locator.UnregisterService<IInventoryService>();
  InventoryReader reader;
  EXPECT_EQ(reader.Read(), nullptr) << "no inventory registered yet";

  // The locator is given the registration component, which shares an object with the inventory it
  // stands for.
  engine::SceneObject& items = engine::SceneObject::Create("Late inventory", &locator.Object());
  test::InventoryStub& inventory = items.AddComponent<test::InventoryStub>();
  locator.RegisterService<IInventoryService>(items.AddComponent<GenericMBServiceRegistration<IInventoryService>>());
  EXPECT_EQ(reader.Read(), &inventory) << "asked again, since the first answer was none";

  // Only the registration goes; the object lives on, so the kept pointer still has a target.
  locator.UnregisterService<IInventoryService>();
  EXPECT_EQ(reader.Read(), &inventory) << "kept once found";
}

}  // namespace
}  // namespace game
