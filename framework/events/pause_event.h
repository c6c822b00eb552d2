#pragma once

#include <optional>
#include <string>
#include <utility>

#include "framework/events/pixel_event.h"

namespace game {

/// The game is paused or resumed. The gameplay manager keeps the last one as the pause state; animations,
/// sounds, projectiles and controllers freeze on it. Read-only: the constructor fixes the values.
class PauseEvent final : public PixelEvent {
public:
  PauseEvent(bool isPaused, bool pauseQuib, std::optional<std::string> guiEventName = std::nullopt)
      : m_paused(isPaused), m_pauseQuib(pauseQuib), m_guiEventName(std::move(guiEventName)) {}

  bool paused() const { return m_paused; }
  /// The hero is frozen too.
  bool pauseQuib() const { return m_pauseQuib; }
  /// The menu that caused the pause; absent when none did.
  const std::optional<std::string>& guiEventName() const { return m_guiEventName; }

private:
  bool m_paused;
  bool m_pauseQuib;
  std::optional<std::string> m_guiEventName;
};

}  // namespace game
