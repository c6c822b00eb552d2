/*
 * Makes an SDL renderer for a window, plays draw lists into it, saves frames as PNG and changes
 * the window's size and mode. Present fixes the order: execute the list, read pixels back for
 * screenshots, then present. SaveFrame leaves a path for that step. The SDL renderer is destroyed
 * here, the window is not.
 */
#include "engine/render/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/app/screen.h"
#include "engine/core/log/log.h"
#include "engine/render/command_executor.h"

namespace engine {

std::unique_ptr<SdlBackend> SdlBackend::Create(SDL_Window* window, std::string& whyNot) {
  if (window == nullptr) {
    whyNot = "no window";
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    whyNot = SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlBackend>(new SdlBackend(window, renderer));
}

SdlBackend::SdlBackend(SDL_Window* window, SDL_Renderer* renderer)
    : m_window(window), m_renderer(renderer), m_executor(std::make_unique<CommandExecutor>(renderer)) {
  SDL_RendererInfo info;
  m_name = SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr ? info.name : "SDL";
}

SdlBackend::~SdlBackend() {
  // The executor was built on m_renderer, so it goes first; left to member destruction, it would
  // outlive the SDL renderer.
  m_executor.reset();
  SDL_DestroyRenderer(m_renderer);
}

void SdlBackend::Present(const DrawList& list, const std::string* screenshotPath) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_renderer, &w, &h);
  // Returning here keeps m_pendingSave, so a save asked for while minimised waits for a frame with
  // an area.
  if (w < 1 || h < 1) return;   // minimised: nothing to draw into
  m_executor->Execute(list, w, h);
  if (screenshotPath != nullptr) ReadBack(*screenshotPath);
  if (!m_pendingSave.empty()) {
    ReadBack(m_pendingSave);
    m_pendingSave.clear();
  }
  SDL_RenderPresent(m_renderer);
  m_executor->Trim();
}

bool SdlBackend::SaveFrame(const std::string& path) {
  // True means the request was noted; a failed write shows up in the log. A second call before
  // Present replaces the path.
  m_pendingSave = path;
  return true;
}

bool SdlBackend::ReadBack(const std::string& path) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_renderer, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  // The chain stops at the first failure, so a null surface is never read into. The pitch is
  // passed because SDL may pad rows.
  const bool ok = s != nullptr && SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0 &&
                  IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Error("screenshot '" + path + "': cannot be written (" + std::string(SDL_GetError()) + ")");
  if (s != nullptr) SDL_FreeSurface(s);
  return ok;
}

bool SdlBackend::FullScreen() const {
  return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::SetFullScreen(bool fullScreen) {
  SDL_SetWindowFullscreen(m_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlBackend::SetResolution(int width, int height, bool fullScreen) {
  if (width >= 1 && height >= 1) SDL_SetWindowSize(m_window, width, height);
  SetFullScreen(fullScreen);
  int w = 0, h = 0;
  // Desktop full screen ignores the requested size, so the real output size is read back for
  // Screen.
  SDL_GetRendererOutputSize(m_renderer, &w, &h);
  Screen::SetSize(w, h);
}

}  // namespace engine
