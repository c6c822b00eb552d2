#include "presentation/ui/wii_disable_home_button_action.h"

#include <gtest/gtest.h>

#include "presentation/register_presentation_types.h"
#include "tests/presentation/audio/sound_action_test_support.h"

namespace game {
namespace {

class WiiDisableHomeButtonActionTest : public test::SoundActionTest {
protected:
  void SetUp() override {
    SoundActionTest::SetUp();
    RegisterPresentationTypes(m_engine.Service<engine::TypeRegistry>());
  }
};

// Graphs written for the console still run here: the action finishes its state whatever it holds.
TEST_F(WiiDisableHomeButtonActionTest, FinishesItsStateAtOnceWhateverItHolds) {
  for (const char* action : {R"({"type": "WiiDisableHomeButtonAction"})",
                             R"({"type": "WiiDisableHomeButtonAction", "fields": {"m_disableHomeButton": true}})",
                             R"({"type": "WiiDisableHomeButtonAction", "fields": {"m_disableHomeButton": {"var": "nope"}}})"}) {
    SCOPED_TRACE(action);
    EXPECT_TRUE(Run(Machine(action)));
  }
}

}  // namespace
}  // namespace game
