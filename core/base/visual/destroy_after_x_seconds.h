#pragma once

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Destroys its object once it has lived `lifeDuration` seconds of the game clock (of the engine's frame
/// delta when useGameTime is false). Effects and debris put it on their templates.
class DestroyAfterXSeconds final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override { elapsedTime = 0.0f; }
  void Update() override;

  float lifeDuration = 0.0f;  // seconds
  bool useGameTime = true;
  float elapsedTime = 0.0f;   // seconds lived so far
};

}  // namespace game
