#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class BaseController;

/// For a test scene: the arrow keys drive its character controller straight up and down, and its sound
/// plays each time the controller lands.
class ICharacterControllerTester final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Update() override;

  engine::Ref<BaseController> m_controller;
  bool m_grounded = false;
};

}  // namespace game
