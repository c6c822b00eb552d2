#pragma once

#include "engine/core/scene/component.h"
#include "framework/events/delegate.h"

namespace game {

/// Tells its subscribers when its object is destroyed, so plain objects learn that a scene object they
/// depend on has gone (the sound-effect manager watches its pool object with it).
class OvDestroyEventProbe final : public engine::Component {
public:
  void OnDestroy() override {
    if (!Destroyed.Empty()) Destroyed.Invoke();
  }

  /// Raised once, on destruction.
  Delegate<> Destroyed{"OvDestroyEventProbe.Destroyed"};
};

}  // namespace game
