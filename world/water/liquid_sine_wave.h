#pragma once

#include "engine/core/reflect/field_sink.h"

namespace game {

/// One wave of a liquid's surface: its height at x is amplitude x sin((time x speed + x) x 2 pi / period).
/// A period of 0 or less switches the wave off.
struct LiquidSineWave {
  float speed = 10.0f;
  float amplitude = 1.0f;
  float period = 2.0f;

  void Fields(engine::FieldSink& f) {
    f.Add("speed", speed);
    f.Add("amplitude", amplitude);
    f.Add("period", period);
  }
};

}  // namespace game
