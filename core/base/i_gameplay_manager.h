#pragma once

#include "engine/core/scene/ref.h"
#include "framework/events/pause_event.h"

namespace game {

/// What the gameplay core reads of the gameplay scene's manager: whether one is running, and the pause
/// state it keeps. The world's GameplayManager implements it and installs itself when it wakes; tests
/// install a stub. Read by the game clock, and later by music, level objects, characters and projectiles.
class IGameplayManager {
public:
  virtual ~IGameplayManager() = default;

  /// The live manager, or none: outside gameplay, and once the manager has been destroyed. The implementer
  /// must be a component, so that the handle reads null after its destruction.
  static engine::Ref<IGameplayManager> instance();
  /// Makes `manager` the instance (the manager calls it when it wakes; a later one replaces an earlier).
  static void Install(IGameplayManager& manager);
  /// Clears the instance when it is `manager`; a manager that was replaced changes nothing.
  static void Uninstall(const IGameplayManager& manager);

  /// The current pause state: the last PauseEvent raised since the manager woke, or the not-paused record
  /// it made then. Never absent while the manager lives.
  virtual const PauseEvent& pauseData() const = 0;
};

}  // namespace game
