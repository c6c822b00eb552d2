#pragma once

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Set in a scene: at its first frame it mutes Skrivo's non-error lines when MuteForLockedBuilds is set.
/// The other two flags are only reported.
class SkrivoMute final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;

  bool MuteForLockedBuilds = true;
  bool MuteForCheatBuilds = false;
  bool MuteInEditor = false;
};

}  // namespace game
