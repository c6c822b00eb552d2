#pragma once

#include "engine/core/scene/component.h"
#include "presentation/ui/ui_interfaces.h"

namespace game {

/// The texture facade: screens swap a widget's picture through it.
class OvUITexture : public engine::Component, public virtual UITexture {};

}  // namespace game
