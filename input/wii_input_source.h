#pragma once

#include <cstdint>

#include "engine/core/scene/component.h"
#include "input/buttons/i_input_source.h"

namespace game {

/// Stands in for the console's second-screen gamepad in scenes shared with that build: it removes its own
/// object when created and never registers, so it holds no buttons here.
class WiiInputSource final : public engine::Component, public IInputSource {
public:
  void Awake() override;
  std::uint32_t GetButtons() override { return 0; }
};

}  // namespace game
