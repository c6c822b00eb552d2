#pragma once

#include <vector>

#include "core/doodads/doodad_parameters.h"
#include "engine/core/scene/ref.h"

namespace game {

/// A placement's parameter components kept to hand on to what a spawner or shooter makes later. Held as
/// references, so a component destroyed with its room is simply left out.
class KeptParameters {
public:
  void Keep(const std::vector<DoodadParameters*>* parameters);
  /// The live components, in the order they were kept.
  std::vector<DoodadParameters*> live() const;

private:
  std::vector<engine::Ref<DoodadParameters>> m_parameters;
};

}  // namespace game
