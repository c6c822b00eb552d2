#pragma once

#include "core/doodads/doodad.h"
#include "engine/core/scene/component.h"

namespace game {

/// A level object with no behaviour of its own (scenery placed like any other object): every base
/// default, never pooled, no parameters.
class StaticDoodad final : public Doodad {};

/// Marks an invisible blocking wall; behaviour comes from its collider.
class InvisibleWall final : public engine::Component {};

/// Marks an object whose line is drawn only by editing tools.
class LineGizmo final : public engine::Component {};

/// Names of level-object kinds that code compares.
struct DoodadTypes {
  static constexpr const char* Tent = "tent";
};

/// Names of story commands that code compares.
struct CommandList {
  static constexpr const char* ShowEquipment = "ShowEquipment";
};

}  // namespace game
