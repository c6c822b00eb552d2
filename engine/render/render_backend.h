#pragma once

#include <string>

namespace engine {

class DrawList;

/// Executes a frame's draw list: into the window (SdlBackend) or kept for tests and PNGs (HeadlessBackend).
class RenderBackend {
public:
  virtual ~RenderBackend() = default;
  /// Draws (or keeps) the frame; called once per frame by the render stage. With `screenshotPath`, the
  /// whole screen of this frame is also written there as a PNG (an unwritable path logs one error).
  virtual void Present(const DrawList& list, const std::string* screenshotPath) = 0;
  /// Writes the last presented frame as a PNG of the whole screen; false (logged) when it cannot.
  virtual bool SaveFrame(const std::string& path) = 0;
  /// The graphics device's name: the SDL renderer's, or "headless".
  virtual std::string DeviceName() const = 0;
  /// Full-screen state of the window (headless: only remembered).
  virtual bool FullScreen() const = 0;
  virtual void SetFullScreen(bool fullScreen) = 0;
  /// Resizes the window (headless: the screen) and sets full screen.
  virtual void SetResolution(int width, int height, bool fullScreen) = 0;
};

}  // namespace engine
