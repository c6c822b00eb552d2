/*
 * Resets a frame's device sample to "nothing held" and gives touch phases the names used in the
 * input log.
 */
#include "engine/device/device_sample.h"

#include "engine/device/touch.h"

namespace engine {

void DeviceSample::Clear() {
  keys.reset();
  mouseButtons = 0;
  mousePosition = {};
  padConnected = false;
  padActions.reset();
  padAxes.fill(0.0f);
  contacts.clear();
  contactIdsAreFingerIds = false;
  cancelTouches = false;
}

const char* TouchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  // Reached only by a value outside the enumerators, so the result is printable even then.
  return "?";
}

}  // namespace engine
