#pragma once

#include <memory>
#include <string>

#include "engine/render/render_backend.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class CommandExecutor;

/// Draws each frame into the runner's window with an SDL_Renderer (accelerated when the machine has one,
/// else software; presented with vsync). Screenshots read the frame back before it is presented.
class SdlBackend final : public RenderBackend {
public:
  /// A back-end on `window` (not owned); null, with `whyNot` set, when SDL makes no renderer for it.
  static std::unique_ptr<SdlBackend> Create(SDL_Window* window, std::string& whyNot);
  ~SdlBackend() override;

  void Present(const DrawList& list, const std::string* screenshotPath) override;
  bool SaveFrame(const std::string& path) override;
  std::string DeviceName() const override { return m_name; }
  bool FullScreen() const override;
  void SetFullScreen(bool fullScreen) override;
  void SetResolution(int width, int height, bool fullScreen) override;

private:
  SdlBackend(SDL_Window* window, SDL_Renderer* renderer);
  bool ReadBack(const std::string& path);

  SDL_Window* m_window;
  SDL_Renderer* m_renderer;
  std::unique_ptr<CommandExecutor> m_executor;
  std::string m_name;
  std::string m_pendingSave;   // SaveFrame outside a frame: written at the next Present
};

}  // namespace engine
