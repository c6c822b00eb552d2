#pragma once

#include "core/doodads/quib_trigger_doodad.h"

namespace game {

/// A devolution zone: a hero above the first form who touches it drops one form (when the smaller form
/// fits where he stands) and the zone removes itself a quarter of a second later, whether or not he
/// shrank. Touches within half a second of the one that acted do nothing, so brushing through it costs
/// one form. It counts engine scene time, not the pausable game clock.
class DevolutionDoodad : public QuibTriggerDoodad {
public:
  static constexpr float _minTimeBetweenDevolutions = 0.5f;   // seconds of scene time
  static constexpr float DESTROY_DELAY = 0.25f;                // seconds

  void Fields(engine::FieldSink& f) { QuibTriggerDoodad::Fields(f); }

  float m_lastQuibTouchedTime = 0.0f;   // scene time of the touch that acted

protected:
  void OnQuibTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
