/*
 * Checks a state machine action that plays a list of clips only while the hero's level lies
 * between a minimum and a maximum, both included. Each case builds a one-action machine from JSON,
 * sets the hero's level, runs the machine and takes the number of plays asked for. The action must
 * finish in every case, played or not, so that it never holds up its machine.
 */
#include "core/characters/level_required_play_one_shot.h"

#include <gtest/gtest.h>

#include "core/contracts/i_quib.h"
#include "core/register_core_types.h"
#include "tests/presentation/audio/sound_action_test_support.h"

namespace game {
namespace {

/// The hero at a chosen evolution level.
struct LevelledHero final : engine::Component, IQuib {
  ICharacterController* characterController() const override { return nullptr; }
  engine::Transform& quibTransform() const override { return GetTransform(); }
  int level() const override { return heroLevel; }
  int heroLevel = 0;
};

class LevelRequiredPlayOneShotTest : public test::SoundActionTest {
protected:
  void SetUp() override {
    SoundActionTest::SetUp();
    m_engine.Service<engine::TypeRegistry>().AddAction<LevelRequiredPlayOneShot>("LevelRequiredPlayOneShot");
  }
  static std::string Action(const char* low, const char* high) {
    // The limits are pasted in as raw JSON, so a case can pass a plain number or a variable
    // reference such as {"var": "low"}.
    return std::string(R"({"type": "LevelRequiredPlayOneShot", "fields": {"m_audioClip": {"var": "twice"}, )") +
           R"("m_minLevelRequirement": )" + low + R"(, "m_maxLevelRequirement": )" + high + "}}";
  }
};

TEST_F(LevelRequiredPlayOneShotTest, PlaysEveryClipWhileTheHerosLevelIsWithinBothLimits) {
  LevelledHero& hero = engine::SceneObject::Create("Quib").AddComponent<LevelledHero>();
  ASSERT_EQ(IQuib::instance(), &hero);
  struct Case {
    const char* name;
    int level;
    const char* low;
    const char* high;
    int plays;
  };
  // In the last row level 1 would fit a range from 0 to 2. The 0 plays therefore show that an
  // unset minimum isn't read as 0 but keeps the action silent.
  const Case cases[] = {
      {"below the minimum", 0, "1", "2", 0},
      {"at the minimum", 1, "1", "2", 2},
      {"at the maximum", 2, R"({"var": "low"})", R"({"var": "high"})", 2},
      {"above the maximum", 3, "1", "2", 0},
      {"an unset limit", 1, R"({"var": "unsetInt"})", "2", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero.heroLevel = c.level;
    engine::Fsm& fsm = Machine(Action(c.low, c.high));
    // The result is dropped on purpose: plays asked for before the run must not count towards this
    // case.
    TakeAsked();
    EXPECT_TRUE(Run(fsm));
    EXPECT_EQ(TakeAsked(), c.plays) << "every clip of the list";
  }
}

TEST_F(LevelRequiredPlayOneShotTest, FinishesWithoutAHeroOrAList) {
  // No hero exists yet, so the level can't be read. The second run has a hero but no clip list.
  EXPECT_TRUE(Run(Machine(Action("0", "9"))));
  engine::SceneObject::Create("Quib").AddComponent<LevelledHero>();
  EXPECT_TRUE(Run(Machine(R"({"type": "LevelRequiredPlayOneShot", "fields": {"m_minLevelRequirement": 0, "m_maxLevelRequirement": 9}})")));
  EXPECT_EQ(TakeAsked(), 0);
}

}  // namespace
}  // namespace game
