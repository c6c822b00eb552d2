#pragma once

#include <string>

namespace engine {

class DrawList;

/// Executes a frame's draw list: into the window (SdlBackend) or kept for tests and PNGs (HeadlessBackend).
class RenderBackend {
public:
  virtual ~RenderBackend() = default;
  /// Draws (or keeps) the frame. Called once per frame by the render stage.
  virtual void Present(const DrawList& list) = 0;
  /// Writes the last presented frame as a PNG of the whole screen; false (logged) when it cannot.
  virtual bool SaveFrame(const std::string& path) = 0;
  /// The graphics device's name: the SDL renderer's, or "headless".
  virtual std::string DeviceName() const = 0;
};

}  // namespace engine
