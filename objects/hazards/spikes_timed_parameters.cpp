/*
 * Hands the five timing values of a timed-spikes placement to the field sink by name; startOnAwake
 * lacks the prefix the others carry.
 */
#include "objects/hazards/spikes_timed_parameters.h"

#include "engine/core/reflect/field_sink.h"

namespace game {

void SpikesTimedParameters::Fields(engine::FieldSink& f) {
  f.Add("m_interval", m_interval);
  f.Add("m_activationDelaySeconds", m_activationDelaySeconds);
  f.Add("m_deactivationDelaySeconds", m_deactivationDelaySeconds);
  f.Add("m_cyclesOnActivation", m_cyclesOnActivation);
  f.Add("startOnAwake", startOnAwake);
}

}  // namespace game
