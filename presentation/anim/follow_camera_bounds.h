#pragma once

#include <functional>
#include <optional>

#include "engine/core/math/bounds.h"

namespace game {

/// Where the animation back-ends learn what the gameplay follow camera sees.
///
/// SEAM: stands in for the follow-camera contract (`IQuibCamera` with `cameraBounds`) until it lands in
/// core/base; the camera installs a source here, and without one there is no follow camera (menus, the
/// map, cinemas, tests).
class FollowCameraBounds {
public:
  using Source = std::function<std::optional<engine::Bounds>()>;
  /// The follow camera's bounds, or nothing when there is no follow camera.
  static std::optional<engine::Bounds> Current() { return Slot() ? Slot()() : std::nullopt; }
  static void SetSource(Source source) { Slot() = std::move(source); }

private:
  static Source& Slot() {
    static Source source;
    return source;
  }
};

}  // namespace game
