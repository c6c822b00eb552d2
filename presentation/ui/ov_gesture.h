#pragma once

#include <string>
#include <vector>

#include "engine/core/math/vec3.h"
#include "framework/events/delegate.h"
#include "presentation/ui/ui_event_args.h"

namespace engine {
struct RaycastHit;
}

namespace game {

class OvGesture;
class OvGestureInputArea;

enum class OvGestureType : int { TAP = 0, SWIPE = 1, HOLD = 2 };

/// Carries one gesture to its handlers.
class OvGestureEventArgs : public EventArgs {
public:
  explicit OvGestureEventArgs(OvGesture* gesture) : m_gesture(gesture) {}
  OvGesture* gesture() const { return m_gesture; }

private:
  OvGesture* m_gesture;
};

using OvGestureEvent = Delegate<OvGestureInputArea&, const OvGestureEventArgs&>;

/// A screen area that reports touch gestures. Declared for the touch screens; nothing implements it yet.
class OvGestureInputArea {
public:
  virtual ~OvGestureInputArea() = default;
  virtual OvGestureEvent& GestureStarted() = 0;
  virtual OvGestureEvent& GestureCompleted() = 0;
  virtual bool inputEnabled() const = 0;
  virtual void SetInputEnabled(bool enabled) = 0;
};

/// One touch gesture in progress. Declared for the touch screens; nothing implements it yet.
class OvGesture {
public:
  virtual ~OvGesture() = default;
  virtual OvGestureEvent& GestureUpdated() = 0;
  virtual OvGestureEvent& GestureComplete() = 0;
  virtual std::string gestureId() const = 0;
  virtual OvGestureType gestureType() const = 0;
  virtual engine::Vec3 screenPosCur() const = 0;
  virtual engine::Vec3 screenPosDelta() const = 0;
  virtual engine::Vec3 screenPosOrig() const = 0;
  virtual engine::Vec3 currentPos() const = 0;
  virtual engine::Vec3 deltaPos() const = 0;
  /// Seconds since the gesture began.
  virtual float curGestureDur() const = 0;
  virtual std::vector<engine::RaycastHit> RaycastAll(int layerMask) const = 0;
};

}  // namespace game
