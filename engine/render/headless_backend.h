#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_backend.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class CommandExecutor;

/// The back-end of runs without a window: keeps each frame's draw list for tests, and turns a frame into
/// pixels on demand through SDL's software renderer into a memory surface, so no display is ever opened.
class HeadlessBackend final : public RenderBackend {
public:
  HeadlessBackend();
  ~HeadlessBackend() override;

  void Present(const DrawList& list, const std::string* screenshotPath) override;
  bool SaveFrame(const std::string& path) override;
  std::string DeviceName() const override { return "headless"; }
  bool FullScreen() const override { return m_fullScreen; }
  void SetFullScreen(bool fullScreen) override { m_fullScreen = fullScreen; }
  void SetResolution(int width, int height, bool fullScreen) override;

  /// Renders `list` onto a `width` x `height` picture: RGBA bytes, rows top first. False (logged) when
  /// SDL cannot make the software renderer.
  bool Render(const DrawList& list, int width, int height, std::vector<std::uint8_t>& rgba);
  /// Renders `list` and writes the PNG.
  bool SavePng(const DrawList& list, int width, int height, const std::string& path);

  /// Draws `list` into the back-end's own surface without reading it back (benchmarks).
  bool Rasterize(const DrawList& list, int width, int height) { return Draw(list, width, height); }

  /// The last presented list (null before the first frame).
  const DrawList* LastList() const { return m_last; }

private:
  bool Draw(const DrawList& list, int width, int height);   // into m_surface

  const DrawList* m_last = nullptr;
  SDL_Surface* m_surface = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  std::unique_ptr<CommandExecutor> m_executor;
  bool m_fullScreen = false;
};

/// Writes RGBA bytes (rows top first) as a PNG; false with an error naming the path when it cannot.
bool WritePng(const std::string& path, const std::uint8_t* rgba, int width, int height);
/// Reads a PNG into RGBA bytes (rows top first); false when it cannot.
bool ReadPng(const std::string& path, std::vector<std::uint8_t>& rgba, int& width, int& height);

}  // namespace engine
