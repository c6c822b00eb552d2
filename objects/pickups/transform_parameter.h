#pragma once

#include "core/doodads/doodad_parameters.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"

namespace engine {
class SceneObject;
}

namespace game {

/// A target position for a level object (the teleporter's destination): where `m_transform` stands, or
/// the parameter's own object without one. Taken once when the parameter wakes; later moves are not
/// followed.
class TransformParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;

  engine::Ref<engine::SceneObject> m_transform;
  engine::Vec2 position;
};

}  // namespace game
