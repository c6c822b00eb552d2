#pragma once

#include "core/doodads/doodad_parameters.h"
#include "engine/core/reflect/field_sink.h"

namespace game {

/// Whether a timed object (a vent) is on for good, or cycles on for `onTime` and off for `offTime`
/// seconds. Plain data: the object reading it owns the cycle and its limits.
class TimedOnOffParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_alwaysOn", m_alwaysOn);
    f.Add("m_onTime", m_onTime);
    f.Add("m_offTime", m_offTime);
  }

  bool alwaysOn() const { return m_alwaysOn; }
  float onTime() const { return m_onTime; }
  float offTime() const { return m_offTime; }

  bool m_alwaysOn = true;
  float m_onTime = 0.0f;    // seconds
  float m_offTime = 0.0f;   // seconds
};

}  // namespace game
