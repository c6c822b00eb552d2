#pragma once

namespace game {

/// Marker base of every event record raised on the EventBus. The bus dispatches by the record's exact
/// run-time class, so no event class derives from another.
class PixelEvent {
public:
  virtual ~PixelEvent() = default;

protected:
  PixelEvent() = default;
  PixelEvent(const PixelEvent&) = default;
  PixelEvent& operator=(const PixelEvent&) = default;
};

}  // namespace game
