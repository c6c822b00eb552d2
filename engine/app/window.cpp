/*
 * Opens an SDL window, turns SDL's event queue into a short list of window events, and supplies
 * the time and sleep used to pace frames. Open does the steps that can fail and builds the object
 * only once a native window exists, so the other methods need no null check. The object then owns
 * both the window and one reference on SDL's video subsystem, and gives them back in its
 * destructor.
 */
#include "engine/app/window.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <SDL.h>

namespace engine {

namespace {

bool HasDisplayVariable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& whyNot) {
  if (!HasDisplayVariable()) {
    whyNot = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
  // The runner handles SIGINT and SIGTERM itself, the same way with or without a window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    whyNot = std::string("SDL could not start video: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    whyNot = std::string("SDL could not open a window: ") + SDL_GetError();
    // Balances the successful init above; with no Window object built, no destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(window));
}

// The counter is sampled here, so Seconds() starts near 0 when the window opens.
Window::Window(SDL_Window* window)
    : m_window(window),
      m_counterStart(SDL_GetPerformanceCounter()),
      m_counterFrequency(static_cast<double>(SDL_GetPerformanceFrequency())) {}

Window::~Window() {
  SDL_DestroyWindow(m_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Poll(std::vector<WindowEvent>& out) {
  out.clear();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // The sink runs before the filtering below, so it also sees quit and window events.
    if (m_eventSink) m_eventSink(event);
    if (event.type == SDL_QUIT) {
      out.push_back(WindowEvent::CloseRequested);
      continue;
    }
    // The game has one window, so every window event is about it.
    if (event.type != SDL_WINDOWEVENT) continue;
    switch (event.window.event) {
      // SDL also sends SDL_QUIT when the last window closes, so one click can put CloseRequested
      // in the list twice.
      case SDL_WINDOWEVENT_CLOSE: out.push_back(WindowEvent::CloseRequested); break;
      case SDL_WINDOWEVENT_MINIMIZED: out.push_back(WindowEvent::Minimised); break;
      case SDL_WINDOWEVENT_RESTORED: out.push_back(WindowEvent::Restored); break;
      case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back(WindowEvent::FocusLost); break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back(WindowEvent::FocusGained); break;
      default: break;
    }
  }
}

void Window::Size(int& width, int& height) const { SDL_GetWindowSize(m_window, &width, &height); }

void Window::DrawableSize(int& width, int& height) const { SDL_GetWindowSizeInPixels(m_window, &width, &height); }

double Window::Seconds() const {
  // Subtracting as integers first keeps the precision that a large raw counter could lose as a
  // double.
  return static_cast<double>(SDL_GetPerformanceCounter() - m_counterStart) / m_counterFrequency;
}

void Window::Sleep(double seconds) {
  if (seconds <= 0.0) return;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace engine
