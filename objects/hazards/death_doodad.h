#pragma once

#include "core/doodads/quib_trigger_doodad.h"
#include "engine/core/scene/ref.h"
#include "world/contracts/i_death_doodad.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

/// A death zone, such as a pit's floor: the hero dies the moment he touches it, whatever his form or
/// invulnerability, and the world's fall check finds it below a hero who drops out of his room. Its
/// effects show only while the zone is within 3 units of the follow camera's view (none without a follow
/// camera), so pits off screen cost nothing.
class DeathDoodad : public QuibTriggerDoodad, public IDeathDoodad {
public:
  static constexpr float EFFECTS_PADDING = 3.0f;

  void Fields(engine::FieldSink& f);
  void DoUpdate() override;

  engine::Ref<engine::SceneObject> effects;   // optional

protected:
  void OnQuibTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
