#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class RoomChangeEvent;

/// Clears the shots in flight when the hero changes room. One per gameplay scene, made by the gameplay
/// manager.
class ProjectileManager final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}

  /// The manager of the gameplay scene, or null.
  static ProjectileManager* instance() { return m_instance.Get(); }

  /// Every active projectile that is set to go at a room change and is not pooled is silently removed.
  void HandleRoomChange(const RoomChangeEvent& e);

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  static inline engine::Ref<ProjectileManager> m_instance;
  bool m_listening = false;
};

}  // namespace game
