#pragma once

#include "engine/core/math/vec2.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace game {

class FixedUpdateService;
class MovingPlatform;

/// Reports the move of a platform that something outside the physics step moves (an enemy's bone): in
/// each late phase, the move since the previous one. Without a service locator or a platform on its
/// object it removes itself.
class MovingPlatformSelfRunner final : public engine::Component {
public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// The early phase's handler: nothing to do, the late phase measures from its own last position.
  void RecordPosition() {}
  void MovePlatform();

private:
  engine::Vec2 m_frameStartPosition{};
  engine::Ref<MovingPlatform> m_platformToRun;
  engine::Ref<FixedUpdateService> m_fixedUpdateService;
  bool m_subscribed = false;
};

}  // namespace game
