#pragma once

#include <string_view>

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// For a test scene: logs the real time and the engine call at its first frame, each physics step and
/// each frame, to show the order the engine calls them in.
class FunctionOrderTest final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}
  void Start() override { LogCall("Start"); }
  void FixedUpdate() override { LogCall("FixedUpdate"); }
  void Update() override { LogCall("Update"); }

private:
  void LogCall(std::string_view call);
};

}  // namespace game
