#pragma once

namespace engine {

/// The size of what the game draws into, in pixels: the window's drawable size, or the headless screen
/// size of the project settings (1920 x 1080 by default) when there is no window.
class Screen {
public:
  static int width();
  static int height();
  /// Set by the runner (window resized) or from the settings when headless. Sizes below 1 are ignored.
  static void SetSize(int width, int height);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  void Resize(int width, int height) {
    if (width < 1 || height < 1) return;
    m_width = width;
    m_height = height;
  }

private:
  int m_width = 1920;
  int m_height = 1080;
};

}  // namespace engine
