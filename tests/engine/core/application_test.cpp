// Application and screen facts belong to one Engine: nothing carries over to the next.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/app/application.h"
#include "engine/core/app/development_build_override.h"
#include "engine/core/app/screen.h"
#include "engine/core/engine.h"

namespace engine::test {
namespace {

// The inner block ends the first Engine's life before the second is built, so state kept outside
// an engine would show up in the second half.
TEST(Application, QuitRequestsAndScreenSizeStayWithTheirEngine) {
  {
    Engine first;
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    Screen::SetSize(1280, 720);
    first.Frame(1.0 / 60.0);
    EXPECT_TRUE(Application::IsQuitRequested()) << "read by the runner after the frame";
    EXPECT_EQ(Screen::width(), 1280);
  }
  Engine second;
  EXPECT_FALSE(Application::IsQuitRequested());
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  // A width of 0 rejects the call as a whole: the height of 500 is dropped too and stays 1080.
  Screen::SetSize(0, 500);   // no drawable size yet: keep the last good one
  EXPECT_EQ(Screen::height(), 1080);
}

TEST(Application, FactsAboutTheBuildAndPlatform) {
  Engine engine;
  EXPECT_FALSE(Application::version().empty());
  EXPECT_NE(Application::version(), "0.0.0") << "the version comes from the project";
  EXPECT_FALSE(Application::isMobile());
  EXPECT_EQ(Application::platform(), "Linux");
  // The test run has to define QUIB_DATA_DIR, since its value is the expected path.
  EXPECT_EQ(Application::dataPath(), std::getenv("QUIB_DATA_DIR")) << "the data directory rule, unless the runner sets it";
  Application::SetDataPath("/tmp/elsewhere");
  EXPECT_EQ(Application::dataPath(), "/tmp/elsewhere");
}

TEST(Application, StandInPlatformFactsBelongToTheirEngine) {
  {
    Engine phone;
    Application::SetMobile(true);
    Application::SetPlatform("Android");
    EXPECT_TRUE(Application::isMobile());
    EXPECT_EQ(Application::platform(), "Android");
  }
  Engine desktop;
  EXPECT_FALSE(Application::isMobile());
  EXPECT_EQ(Application::platform(), "Linux");
}

TEST(Application, DevelopmentOverrideStandsInForTheBuildFlagOfItsEngineOnly) {
  // Holds the build's own flag, whichever way the tests were compiled, and is declared out here so
  // that the second engine can be compared with it.
  bool configured = false;
  {
    Engine first;
    configured = Application::isDevelopmentBuild();
    for (bool forced : {false, true}) {
      SetDevelopmentBuildOverride(forced);
      EXPECT_EQ(Application::isDevelopmentBuild(), forced);
    }
    // Set to the opposite of the build flag first; with an equal value, clearing it would change
    // nothing that the check could see.
    SetDevelopmentBuildOverride(!configured);
    SetDevelopmentBuildOverride(std::nullopt);
    EXPECT_EQ(Application::isDevelopmentBuild(), configured) << "cleared, the build's own flag answers";
    // Left in place when the engine goes, so the second engine would inherit it if it were not
    // tied to the first.
    SetDevelopmentBuildOverride(!configured);
  }
  Engine second;
  EXPECT_EQ(Application::isDevelopmentBuild(), configured) << "an override does not outlive its engine";
}

}  // namespace
}  // namespace engine::test
