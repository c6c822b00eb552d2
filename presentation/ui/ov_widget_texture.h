#pragma once

#include "engine/core/scene/component.h"
#include "presentation/ui/ui_interfaces.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The texture facade: screens swap a widget's picture through it.
class OvUITexture : public engine::Component, public virtual UITexture {};

/// Swaps the main texture of the toolkit texture widget on its own object and has it redrawn.
class OvWidgetTexture final : public OvUITexture {
public:
  void Fields(engine::FieldSink&) {}
  void UpdateTexture(engine::TextureRef texture) override;
};

}  // namespace game
