#pragma once

#include "core/doodads/doodad.h"

namespace engine {
class Collider;
}

namespace game {

/// A level object fired when the hero enters its trigger: checkpoints, death triggers, jump pads, spikes.
/// A non-repeatable one fires once per activation: it disables its own collider after the first hero
/// contact, and OnInit enables it again, so a pooled one fires again when it is reused.
class QuibTriggerDoodad : public Doodad {
public:
  void Fields(engine::FieldSink& f);
  /// Base, then the object goes on the level-object trigger layer and its own collider is enabled.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void OnTriggerEnter(engine::Collider& other) override;

  bool m_repeatable = false;

protected:
  /// The hero's collider `other` entered the trigger.
  virtual void OnQuibTriggerEnter(engine::Collider& other) = 0;
};

}  // namespace game
