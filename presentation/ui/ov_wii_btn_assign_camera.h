#pragma once

#include <string>

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Gives the touch-screen button on its object the camera of a given name, looked up every frame among
/// the active cameras until one matches; with several matches the last one found is kept. It disables
/// itself after a match.
class OvWiiBtnAssignCamera final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Update() override;

  std::string m_cameraNameToAssign;
};

/// Switched between the second screen's camera and the television's on the console; does nothing here.
class UICameraToggler final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);

  bool m_gamepadCamera = false;   // read by nothing in this build
};

}  // namespace game
