#pragma once

namespace game {

/// SEAM: what the hero's revival needs of the follow camera until its contract lands: the hero finds it by
/// interface on a scene object and turns following back on. Tests use a stub.
class IQuibFollowCamera {
public:
  virtual ~IQuibFollowCamera() = default;

  /// Whether the camera follows the hero.
  virtual void SetFollowQuib(bool follow) = 0;
};

}  // namespace game
