#pragma once

#include "core/doodads/doodad_parameters.h"
#include "engine/core/reflect/field_sink.h"

namespace game {

/// Which face a placed flip platform shows first.
class FlipPlatformParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f) { f.Add("startSpikesUp", startSpikesUp); }

  bool startSpikesUp = false;
};

}  // namespace game
