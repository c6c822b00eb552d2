#pragma once

#include "core/doodads/interactive_doodad.h"

namespace game {

/// A developer's shortcut: using it grants the hero's current form the "evolve" ability, in memory only.
class CheatDoodad final : public InteractiveDoodad {
public:
  void Fields(engine::FieldSink& f) { InteractiveDoodad::Fields(f); }

protected:
  void OnInteract() override;
};

}  // namespace game
