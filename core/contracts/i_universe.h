#pragma once

#include <vector>

#include "core/contracts/handle_character_controller_hit.h"
#include "engine/core/scene/ref.h"

namespace game {

class IBox;

/// What the gameplay core needs of a moving platform: it hears "HandleHit" like every level object and
/// exposes the box it carries riders on. Implemented by the level objects' moving platform.
class IMovingPlatform : public HandleCharacterControllerHit {
public:
  virtual const IBox& box() const = 0;
};

/// What the gameplay core needs of a room: its moving platforms, collected on first use.
class IPixelRoom {
public:
  virtual ~IPixelRoom() = default;
  virtual const std::vector<engine::Ref<IMovingPlatform>>& movingPlatforms() = 0;
};

/// What the gameplay core needs of the level's universe: the room the hero is in. Implemented by the
/// world subsystem; tests use a stub component.
class IUniverse {
public:
  virtual ~IUniverse() = default;
  /// The universe of the open scenes, searched for when none is remembered; null outside a level.
  static IUniverse* instance();
  /// The active room of the front world; may be null.
  virtual IPixelRoom* activeRoom() const = 0;
};

}  // namespace game
