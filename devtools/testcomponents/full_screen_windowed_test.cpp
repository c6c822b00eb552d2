/*
 * Compares the screen size with the one stored at the end of the frame before and, in windowed
 * mode, asks for a 16:9 size worked out from the side that changed. Start has to store the first
 * size before Update can compare. Width is tested first, so it decides when both sides change at
 * once.
 */
#include "devtools/testcomponents/full_screen_windowed_test.h"

#include <cmath>
#include <string>

#include "engine/core/app/screen.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/device/input.h"
#include "engine/render/render_screen.h"

namespace game {

FullScreenWindowedTest::Size FullScreenWindowedTest::ForWidth(int width) {
  // 1366 gives 768.375 and so 768; 1288 gives 724.5, a tie, and so 724.
  return {width, static_cast<int>(std::nearbyint(static_cast<double>(width) / 16.0 * 9.0))};   // ties to even
}

FullScreenWindowedTest::Size FullScreenWindowedTest::ForHeight(int height) {
  // Rounds down: 700 gives 1244.4 and so 1244.
  return {static_cast<int>(std::floor(static_cast<double>(height) / 9.0 * 16.0)), height};
}

void FullScreenWindowedTest::Awake() { Object().MarkPersistent(); }

void FullScreenWindowedTest::Start() {
  m_widthLastFrame = engine::Screen::width();
  m_heightLastFrame = engine::Screen::height();
}

void FullScreenWindowedTest::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::F11)) {
    engine::Log::Info(std::to_string(engine::Time::frameCount()) + " Attempting to toggle full screen and windowed mode.");
    engine::RenderScreen::SetFullScreen(!engine::RenderScreen::fullScreen());
  }
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  if (!engine::RenderScreen::fullScreen()) {
    if (width != m_widthLastFrame) {
      const Size s = ForWidth(width);
      engine::RenderScreen::SetResolution(s.width, s.height, false);
    } else if (height != m_heightLastFrame) {
      const Size s = ForHeight(height);
      engine::RenderScreen::SetResolution(s.width, s.height, false);
    }
  }
  // Read afresh because SetResolution may have changed the size above; the values from before it
  // could make the correction look like another resize.
  m_widthLastFrame = engine::Screen::width();
  m_heightLastFrame = engine::Screen::height();
}

}  // namespace game
