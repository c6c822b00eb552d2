#pragma once

#include "engine/core/math/vec3.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/component.h"

namespace game {

/// How a state-machine platform shuttles: authored on the parent of the machine's object, read once by
/// its init action into the machine's variables.
class MovingPlatformParameters final : public engine::Component {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("speed", speed);
    f.Add("pauseDuration", pauseDuration);
    f.Add("positionDelta", positionDelta);
  }

  float speed = 0.0f;           // units per second
  float pauseDuration = 0.0f;   // seconds at each end
  engine::Vec3 positionDelta{}; // the way out from the start position
};

}  // namespace game
