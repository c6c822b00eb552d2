#pragma once

#include "framework/events/delegate.h"

namespace game {

/// What the hero reads of the gameplay scene's presenter before the world subsystem exists: whether a
/// cinematic is showing, and the notification when that changes. The world's GameplayScenePresenter
/// implements it; the hero finds it by interface on a scene object. Tests use a stub.
class IGameplayScenePresenter {
public:
  virtual ~IGameplayScenePresenter() = default;

  /// True while a story cinematic is showing.
  virtual bool inCinematic() const = 0;
  /// Called with the new value each time inCinematic changes (never for the same value again). The hero's
  /// low-health sound listens while it is enabled.
  virtual Delegate<bool>& ShowingCinematic() = 0;
};

}  // namespace game
