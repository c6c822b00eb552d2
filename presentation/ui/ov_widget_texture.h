#pragma once

#include "presentation/ui/ov_ui_texture.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Swaps the main texture of the toolkit texture widget on its own object and has it redrawn.
class OvWidgetTexture final : public OvUITexture {
public:
  void Fields(engine::FieldSink&) {}
  void UpdateTexture(engine::TextureRef texture) override;
};

}  // namespace game
