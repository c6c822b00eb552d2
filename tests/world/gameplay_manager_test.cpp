#include "world/gameplay_manager.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/base/game_time.h"
#include "core/base/i_gameplay_manager.h"
#include "engine/core/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using engine::SceneObject;

class GameplayManagerTest : public engine::test::EngineTest {
protected:
  GameplayManager& AddManager(const std::string& name = "GameplayManager") {
    return SceneObject::Create(name).AddComponent<GameplayManager>();
  }
  static void Raise(bool paused, bool pauseQuib, std::optional<std::string> menu = std::nullopt) {
    EventBus::instance().Raise(PauseEvent(paused, pauseQuib, std::move(menu)));
  }
  static const PauseEvent& Current() { return IGameplayManager::instance()->pauseData(); }
};

TEST_F(GameplayManagerTest, SetsTheEngineClockForPlay) {
  engine::Time::SetTimeScale(0.25f);
  AddManager();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "when it wakes";
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  engine::Time::SetTimeScale(0.5f);
  Step();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "again at its first frame";
  EXPECT_FLOAT_EQ(engine::Time::maxDeltaTime(), 0.05f);
}

TEST_F(GameplayManagerTest, ThePauseStateFollowsEveryRaisedPauseEvent) {
  EXPECT_FALSE(IGameplayManager::instance()) << "no manager outside gameplay";
  AddManager();
  ASSERT_TRUE(IGameplayManager::instance());
  EXPECT_FALSE(Current().paused());
  EXPECT_FALSE(Current().pauseQuib());
  EXPECT_FALSE(Current().guiEventName().has_value());

  Raise(true, true, "PauseMenu");
  EXPECT_FALSE(Current().paused()) << "it listens from its first frame on";
  Step();

  struct Case {
    bool paused, pauseQuib;
    std::optional<std::string> menu;
  };
  const Case cases[] = {
      {true, true, "PauseMenu"},
      {false, false, std::nullopt},
      {true, false, "ItemShopMenu"},
      {false, true, std::nullopt},
  };
  for (const Case& c : cases) {
    Raise(c.paused, c.pauseQuib, c.menu);   // the record is gone once raised: the manager keeps a copy
    EXPECT_EQ(Current().paused(), c.paused);
    EXPECT_EQ(Current().pauseQuib(), c.pauseQuib);
    EXPECT_EQ(Current().guiEventName(), c.menu);
  }
}

TEST_F(GameplayManagerTest, TheClockFreezesWhileThePauseStateSaysPaused) {
  AddManager();
  Step();
  const float before = GameTime::gameTime();
  Raise(true, false);
  Step(30);
  EXPECT_FLOAT_EQ(GameTime::gameTime(), before);
  EXPECT_EQ(GameTime::fixedDeltaTime(), 0.0f);
  EXPECT_GT(GameTime::quibFixedDeltaTime(), 0.0f);
  Raise(false, false);
  Step();
  EXPECT_GT(GameTime::gameTime(), before);
}

TEST_F(GameplayManagerTest, ADestroyedManagerReadsAsNoManagerAndStopsListening) {
  GameplayManager& first = AddManager("First");
  Step();
  GameplayManager& second = AddManager("Second");
  EXPECT_EQ(IGameplayManager::instance().Get(), &second) << "the manager that woke last";
  engine::DestroyNow(first.Object());
  EXPECT_EQ(IGameplayManager::instance().Get(), &second) << "destroying a replaced manager changes nothing";
  Step();
  EXPECT_EQ(EventBus::instance().ListenerCount<PauseEvent>(), 1u);

  engine::DestroyNow(second.Object());
  EXPECT_FALSE(IGameplayManager::instance());
  EXPECT_FALSE(EventBus::instance().HasEntry<PauseEvent>());
  Raise(true, true);   // nobody to reach
}

}  // namespace
}  // namespace game
