#pragma once

#include <string>

namespace engine {

/// The screen facts that belong to drawing, beside the core's Screen::width() and height(): full screen,
/// the resolution and the graphics device's name, answered by the current back-end.
class RenderScreen {
public:
  static bool fullScreen();
  static void SetFullScreen(bool fullScreen);
  /// Resizes the window (headless: the screen size) and sets full screen.
  static void SetResolution(int width, int height, bool fullScreen);
  /// The SDL renderer's name in a window; "headless" without one.
  static std::string graphicsDeviceName();
};

}  // namespace engine
