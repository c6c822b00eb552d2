#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace engine {

/// Something that happened to the window, passed on by the runner in the order it happened.
enum class WindowEvent {
  CloseRequested,  // the window was closed or the desktop asked the program to quit
  Minimised,       // app pause
  Restored,        // back from being minimised: app resume
  FocusLost,
  FocusGained,
};

/// The game's one desktop window, over SDL2's video subsystem. Opening it is the only place the
/// runner touches SDL video; a headless run never creates one, so it opens no display at all.
/// Drawing comes from engine/render, which reaches the SDL window through Native().
class Window {
public:
  /// Opens a resizable window. Returns null with `whyNot` filled when there is no display
  /// (neither DISPLAY nor WAYLAND_DISPLAY set) or SDL cannot open one.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& whyNot);

  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Where every polled SDL event also goes (keys, pads, mouse, touches: engine/device).
  void SetEventSink(std::function<void(const SDL_Event&)> sink) { m_eventSink = std::move(sink); }

  /// Drains SDL's event queue into `out` (cleared first), keeping what concerns the window, and
  /// hands every event to the event sink.
  void Poll(std::vector<WindowEvent>& out);

  /// The window size in screen coordinates.
  void Size(int& width, int& height) const;
  /// The drawable size in pixels, which differs from the window size on high-density displays.
  void DrawableSize(int& width, int& height) const;

  /// Seconds since the first call on SDL's high-resolution counter.
  double Seconds() const;

  /// Sleeps for about `seconds` to pace frames; returns at once for 0 or less.
  static void Sleep(double seconds);

  SDL_Window* Native() const { return m_window; }

private:
  explicit Window(SDL_Window* window);

  SDL_Window* m_window = nullptr;
  std::function<void(const SDL_Event&)> m_eventSink;
  std::uint64_t m_counterStart = 0;
  double m_counterFrequency = 1.0;
};

}  // namespace engine
