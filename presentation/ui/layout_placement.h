#pragma once

#include "engine/core/scene/component.h"

namespace engine {
class Camera;
}

namespace game {

/// A component that puts its object in place for a view; panel presenters call it when a panel comes in.
class LayoutPlacement : public engine::Component {
public:
  virtual void Reposition() = 0;
  virtual void Reposition(engine::Camera* camera) = 0;
};

}  // namespace game
