#pragma once

#include <string>

#include "engine/core/reflect/field_sink.h"

namespace game {

/// What an object does at one point of its path: rest `stopTime` seconds, and with an `eventTriggerId`
/// wait for that id before leaving.
struct Waypoint {
  void Fields(engine::FieldSink& f) {
    f.Add("name", name);
    f.Add("stopTime", stopTime);
    f.Add("eventTriggerId", eventTriggerId);
  }
  bool requireEventTrigger() const { return !eventTriggerId.empty(); }

  std::string name;
  float stopTime = 0.0f;
  std::string eventTriggerId;
};

/// The speed between waypoint i and i + 1 (in a loop the last edge leads back to the first point).
struct WaypointEdge {
  void Fields(engine::FieldSink& f) {
    f.Add("name", name);
    f.Add("speed", speed);
  }

  std::string name;
  float speed = 1.0f;   // units per second
};

enum class WaypointWrapMode { once = 0, pingPong = 1, loop = 2, instaWarp = 3 };

/// An object whose path speed is scaled (a block slowed by a heavy rider).
class IModifySpeed {
public:
  virtual ~IModifySpeed() = default;
  virtual float speedModifier() const = 0;
};

}  // namespace game
