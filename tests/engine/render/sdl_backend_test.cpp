#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <gtest/gtest.h>

#include "engine/render/headless_backend.h"
#include "engine/render/render_screen.h"
#include "engine/render/render_setup.h"
#include "engine/render/sdl_backend.h"
#include "render_test_support.h"

namespace engine::test {
namespace {

/// The window back-end on SDL's offscreen video driver (no display is opened): what it reads back from
/// the window must be what the headless back-end renders from the same list.
/// Keeps every library now loaded in memory to the end of the process. SDL loads the GL driver for the
/// window's renderer and unloads it when video quits; the driver's caches are then pointed at only from
/// its own statics, unmapped by then, and the leak checker of a sanitizer build would report them.
void KeepLoadedLibrariesResident() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

class SdlBackendTest : public RenderTest {
protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video driver: " << SDL_GetError();
    m_window = SDL_CreateWindow("render test", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    if (m_window == nullptr) GTEST_SKIP() << "no window: " << SDL_GetError();
  }
  void TearDown() override {
    KeepLoadedLibrariesResident();
    World().SetBackend(std::make_unique<HeadlessBackend>());   // before the window goes
    if (m_window != nullptr) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* m_window = nullptr;
};

TEST_F(SdlBackendTest, WindowFrameReadsBackLikeTheHeadlessPicture) {
  Screen::SetSize(64, 48);
  AddCamera("Main", 0, 0, 1.0f).SetBackgroundColor(Color(0.2f, 0.1f, 0.4f));
  AddSprite("Block", {0.3f, 0.2f, 0}).SetColor(Color(1, 0.5f, 0.25f));
  std::string why;
  ASSERT_TRUE(DrawIntoWindow(m_window, why)) << why;
  EXPECT_NE(RenderScreen::graphicsDeviceName(), "headless");

  RenderOptions options;
  options.screenshotAt = {{1, 1}};
  options.screenshotDir = (m_content / "shots").string();
  ApplyRenderOptions(options);
  Step();
  std::vector<std::uint8_t> window, headless;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng((m_content / "shots/frame-000001.png").string(), window, w, h));
  ASSERT_EQ(w, 64);
  ASSERT_EQ(h, 48);
  HeadlessBackend reference;
  ASSERT_TRUE(reference.Render(World().List(), 64, 48, headless));
  int differing = 0;
  for (std::size_t i = 0; i < window.size(); i += 4)
    for (std::size_t c = 0; c < 3; ++c)
      if (std::abs(int(window[i + c]) - int(headless[i + c])) > 2) {
        ++differing;
        break;
      }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace engine::test
