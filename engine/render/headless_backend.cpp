/*
 * Turns draw lists into pixels in memory through SDL's software renderer, and moves RGBA pixels to
 * and from PNG files. Presenting a frame just remembers its list unless a screenshot is wanted;
 * otherwise drawing waits until a caller asks for it. Those requests meet in Draw, which keeps one
 * surface, renderer and executor between calls and rebuilds the three together when the size
 * changes. WritePng and ReadPng stand apart and use none of that state.
 */
#include "engine/render/headless_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/app/screen.h"
#include "engine/core/log/log.h"
#include "engine/render/command_executor.h"
#include "engine/render/draw_list.h"

namespace engine {

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() {
  // Teardown goes from user to used: the executor was made with the renderer, and the renderer
  // draws into the surface.
  m_executor.reset();
  if (m_renderer != nullptr) SDL_DestroyRenderer(m_renderer);
  if (m_surface != nullptr) SDL_FreeSurface(m_surface);
}

void HeadlessBackend::Present(const DrawList& list, const std::string* screenshotPath) {
  // Keeps the address, not a copy, so the list must stay alive for later calls to SaveFrame and
  // for users of LastList.
  m_last = &list;
  if (screenshotPath != nullptr) SaveFrame(*screenshotPath);
}

bool HeadlessBackend::SaveFrame(const std::string& path) {
  if (m_last == nullptr) {
    Log::Error("screenshot '" + path + "': no frame has been drawn yet");
    return false;
  }
  // The picture takes the screen size at the time of this call, which can differ from the size
  // when the list was presented.
  return SavePng(*m_last, Screen::width(), Screen::height(), path);
}

void HeadlessBackend::SetResolution(int width, int height, bool fullScreen) {
  Screen::SetSize(width, height);
  m_fullScreen = fullScreen;
}

bool HeadlessBackend::Draw(const DrawList& list, int width, int height) {
  if (m_surface == nullptr || m_surface->w != width || m_surface->h != height) {
    m_executor.reset();
    if (m_renderer != nullptr) SDL_DestroyRenderer(m_renderer);
    if (m_surface != nullptr) SDL_FreeSurface(m_surface);
    // Cleared first so that one check below catches both failures: without a surface no renderer
    // is made and this stays null.
    m_renderer = nullptr;
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_surface != nullptr) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (m_renderer == nullptr) {
      Log::Error(std::string("headless drawing: cannot make a software renderer: ") + SDL_GetError());
      if (m_surface != nullptr) SDL_FreeSurface(m_surface);
      // A null surface makes the next call start again from scratch.
      m_surface = nullptr;
      return false;
    }
    m_executor = std::make_unique<CommandExecutor>(m_renderer);
  }
  m_executor->Execute(list, width, height);
  // SDL may queue render commands; the flush puts them into the surface before callers read its
  // pixels directly.
  SDL_RenderFlush(m_renderer);
  return true;
}

bool HeadlessBackend::Render(const DrawList& list, int width, int height, std::vector<std::uint8_t>& rgba) {
  if (!Draw(list, width, height)) return false;
  rgba.resize(std::size_t(width) * std::size_t(height) * 4);
  SDL_LockSurface(m_surface);
  // Surface rows may be padded, so the source uses its own pitch while the output is packed: 10 x
  // 2 pixels fill 80 bytes.
  SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, m_surface->pixels, m_surface->pitch,
                    SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
  SDL_UnlockSurface(m_surface);
  return true;
}

bool HeadlessBackend::SavePng(const DrawList& list, int width, int height, const std::string& path) {
  if (!Draw(list, width, height)) return false;
  // Screenshots are opaque, as the window is.
  SDL_Surface* out = SDL_ConvertSurfaceFormat(m_surface, SDL_PIXELFORMAT_RGB24, 0);
  const bool ok = out != nullptr && IMG_SavePNG(out, path.c_str()) == 0;
  if (!ok) Log::Error("screenshot '" + path + "': cannot be written (" + std::string(IMG_GetError()) + ")");
  if (out != nullptr) SDL_FreeSurface(out);
  return ok;
}

bool WritePng(const std::string& path, const std::uint8_t* rgba, int width, int height) {
  // The surface borrows the caller's pixels, so freeing it leaves them alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  const bool ok = s != nullptr && IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Error("'" + path + "': cannot be written as PNG (" + std::string(IMG_GetError()) + ")");
  if (s != nullptr) SDL_FreeSurface(s);
  return ok;
}

bool ReadPng(const std::string& path, std::vector<std::uint8_t>& rgba, int& width, int& height) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (s == nullptr) return false;
  width = s->w;
  height = s->h;
  rgba.resize(std::size_t(width) * std::size_t(height) * 4);
  SDL_LockSurface(s);
  // Goes row by row because the surface's pitch can exceed width * 4, while the output has no
  // gaps.
  for (int y = 0; y < height; ++y)
    std::memcpy(&rgba[std::size_t(y) * std::size_t(width) * 4],
                static_cast<const std::uint8_t*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch),
                std::size_t(width) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

}  // namespace engine
