#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "framework/places/app_controller.h"
#include "framework/startup/app_startup.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "world/gameplay_scene_presenter.h"

namespace game {
namespace {

using engine::SceneObject;

// The gameplay presenter becomes the running instance only after the start, boots first before it, and
// never takes control from the app controller either way.
TEST(GameplayScenePresenterTest, IsTheInstanceAfterTheStartAndBootsFirstBeforeIt) {
  struct Case {
    const char* name;
    bool started;
  };
  for (const Case c : {Case{"started", true}, Case{"opened directly", false}}) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture logs;
    engine::Engine engine;
    std::vector<std::string> loaded;
    engine.Scenes().SetBuildList({"init", "title", "cinema", "gameplay"});
    engine.Scenes().SetBuilder([&loaded](engine::Scene&, const std::string& name, int) {
      loaded.push_back(name);
      return true;
    });
    AppStartup::SetAppStarted(c.started);
    SceneObject& o = SceneObject::Create("GameplayScene");
    auto& presenter = o.AddComponent<GameplayScenePresenter>();
    SceneObject::Create("AutoLoadInit").AddComponent<AutoLoadInit>();   // as in the gameplay scene

    EXPECT_EQ(GameplayScenePresenter::instance(), c.started ? &presenter : nullptr);
    EXPECT_FALSE(presenter.sceneInitBegan());
    engine::test::StepFrames(engine, 1);
    EXPECT_EQ(loaded, c.started ? std::vector<std::string>{} : std::vector<std::string>{"init"});
    EXPECT_EQ(AppController::Existing(), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error) + logs.Count(engine::LogLevel::Warning), 0);
    if (!c.started) continue;

    engine::test::StepFrames(engine, 2);
    EXPECT_FALSE(presenter.isBound());
    EXPECT_EQ(presenter.currentPlace(), nullptr);
    engine::Destroy(o);
    engine::test::StepFrames(engine, 1);
    EXPECT_EQ(GameplayScenePresenter::instance(), nullptr);   // gone with its scene
  }
}

}  // namespace
}  // namespace game
