#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/core/math/vec2.h"
#include "engine/device/device_sample.h"
#include "engine/device/input_map.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

/// Reads SDL's events into what the devices hold, and hands one DeviceSample per frame to
/// Input. The runner gives it every event it pumps; HandleEvent ignores the ones it has no use
/// for. Game controllers are opened as they connect; player 0 is the first one still connected.
/// Focus loss releases everything held and cancels every touch.
class SdlInputIntake {
public:
  SdlInputIntake();
  ~SdlInputIntake();
  SdlInputIntake(const SdlInputIntake&) = delete;
  SdlInputIntake& operator=(const SdlInputIntake&) = delete;

  /// Switches off SDL's synthetic mouse-from-touch and touch-from-mouse events, so each device
  /// reports only itself. Call before SDL_Init.
  static void ConfigureHints();

  /// Window size (mouse events come in its coordinates) and drawable size in pixels: mouse and
  /// touch positions are given in drawable pixels, origin bottom left.
  void SetScreenSize(int width, int height);
  void SetDrawableSize(int width, int height);

  void HandleEvent(const SDL_Event& event);
  /// What the devices held during the frame whose events were just handled. Clears the taps.
  void Sample(DeviceSample& out);

  /// Number of controllers connected now, in connection order.
  int controllerCount() const { return int(m_controllers.size()); }

private:
  struct LiveContact {
    std::int64_t id;
    Vec2 position;
    bool lifted;
  };
  Vec2 MouseAt(int x, int y) const;
  void ReleaseEverything();
  void AddController(int deviceIndex);
  void RemoveController(std::int32_t instanceId);
  std::int32_t PlayerZero() const;

  std::bitset<KEY_CODE_COUNT> m_keysLive, m_keysTapped;
  std::uint8_t m_mouseLive = 0, m_mouseTapped = 0;
  Vec2 m_mouse;
  std::vector<LiveContact> m_contacts;
  bool m_cancelTouches = false;
  std::array<bool, InputMap::PAD_BUTTON_COUNT> m_padTapped{};
  struct Controller {
    std::int32_t instanceId;
    _SDL_GameController* handle;
  };
  std::vector<Controller> m_controllers;   // connection order
  bool m_focused = true;
  int m_screenWidth = 0, m_screenHeight = 0;
  int m_drawableWidth = 0, m_drawableHeight = 0;
};

}  // namespace engine
