#pragma once

#include "engine/core/scene/component.h"

namespace game {

/// Stops its object's camera from taking pointer events, then removes itself.
class DisableCameraMouseEvents final : public engine::Component {
public:
  void Start() override;
};

/// Keeps its object's tree across scene loads, then removes itself.
class DoNotDestroyOnLoad final : public engine::Component {
public:
  void Start() override;
};

}  // namespace game
