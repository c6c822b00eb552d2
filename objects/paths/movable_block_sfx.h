#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvAudioSource;
class WaypointManager;

/// Plays the movement sound of an object moved by a path while it moves, and pauses it while it rests.
class MovableBlockSfx final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void OnEnable() override;
  void OnDisable() override;
  void HandleMovingEvent(bool moving);

  engine::Ref<OvAudioSource> m_audio;
  engine::Ref<WaypointManager> m_attachedWaypointManager;

private:
  engine::Ref<WaypointManager> m_listeningTo;
};

}  // namespace game
