#pragma once

#include <string>
#include <utility>

#include "framework/events/pixel_event.h"

namespace game {

/// An id announced by a level object, a story action or a waypoint path; listeners compare it exactly
/// (case-sensitive) with the ids they wait for. Read-only. The rules every raiser and receiver keeps, and
/// the table of who raises and who listens, are at the top of objects/logic/level_logic.h.
class IdEvent final : public PixelEvent {
public:
  // Ids that scene and state-machine data use; no code raises them.
  static constexpr const char* ShowRightButtonTutorial = "showRightButtonHighlight";
  static constexpr const char* ShowJumpButtonTutorial = "showJumpButtonHighlight";
  static constexpr const char* ShowAttackButtonTutorial = "showAttackButtonHighlight";

  explicit IdEvent(std::string newEventId) : m_eventId(std::move(newEventId)) {}

  const std::string& eventId() const { return m_eventId; }

private:
  std::string m_eventId;
};

}  // namespace game
