// The dark level opened as the game opens it, beside the gameplay scene: the dark's own camera draws
// over the level and under the UI, so the pause menu and the dialogue box stay readable in the dark.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"
#include "framework/startup/app_startup.h"
#include "objects/tiles/darkness_manager.h"
#include "tests/play/headless_game.h"
#include "tests/support/log_capture.h"

namespace {

class DarknessCameraTest : public ::testing::Test {
protected:
  DarknessCameraTest() : m_cache(QUIB_CONTENT_DIR_DEFAULT) {
    game::test::SetUpHeadlessGame(m_engine, QUIB_CONTENT_DIR_DEFAULT);
    m_cache.SetRegistry(&m_engine.Service<engine::TypeRegistry>());
    game::AppStartup::SetAppStarted(true);
  }
  ~DarknessCameraTest() override {
    game::AppStartup::SetAppStarted(false);
    engine::TypeRegistry::SetCurrent(nullptr);
  }

  engine::Engine m_engine;
  engine::ResourceCache m_cache;
};

TEST_F(DarknessCameraTest, TheUiDrawsAfterTheDarkness) {
  engine::test::LogCapture logs;
  ASSERT_TRUE(m_engine.Scenes().LoadScene("gameplay"));
  m_engine.Scenes().ProcessEndOfFrame();
  ASSERT_TRUE(m_engine.Scenes().LoadScene("debug_darkness", engine::LoadMode::Additive));
  m_engine.Scenes().ProcessEndOfFrame();
  m_engine.Frame(1.0 / 60.0);   // the added scene wakes at the start of the next frame
  const game::DarknessManager* darkness = game::DarknessManager::instance();
  ASSERT_NE(darkness, nullptr);
  const engine::Camera* dark = darkness->GetComponent<engine::Camera>();
  ASSERT_NE(dark, nullptr);
  const engine::Camera* ui = nullptr;
  for (engine::Camera* c : engine::Camera::allCameras())
    if (c->Object().Name() == "UI Root") ui = c;
  ASSERT_NE(ui, nullptr);
  EXPECT_GT(ui->depth(), dark->depth());
  const engine::Ref<engine::Camera> main = engine::Camera::main();
  ASSERT_NE(main.Get(), nullptr);
  EXPECT_LT(main->depth(), dark->depth()) << "the level first, then the dark over it";
}

}  // namespace
