#pragma once

#include "core/doodads/doodad_parameters.h"

namespace game {

/// A timed-spikes placement's timing: how long its rise and sink requests wait, and whether, once up,
/// the spikes keep rising and sinking every `m_interval` seconds. `startOnAwake` starts the rise at the
/// room's activation even when an activation id is set.
class SpikesTimedParameters final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);

  float m_interval = 1.0f;                  // seconds up, then seconds down, while cycling
  float m_activationDelaySeconds = 2.0f;
  float m_deactivationDelaySeconds = 1.0f;
  bool m_cyclesOnActivation = true;
  bool startOnAwake = false;
};

}  // namespace game
