#pragma once

#include <string>
#include <vector>

#include "core/contracts/handle_character_controller_hit.h"
#include "engine/core/math/bounds.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"
#include "framework/events/delegate.h"

namespace game {

class IBox;
class PixelRoom;

/// What the gameplay core needs of a moving platform: it hears "HandleHit" like every level object and
/// exposes the box it carries riders on. Implemented by the level objects' moving platform.
class IMovingPlatform : public HandleCharacterControllerHit {
public:
  virtual const IBox& box() const = 0;
  /// Carries the riders by `displacement`: what a mover that is not the platform itself (a push block
  /// under it) reports after each physics step. A platform that carries no one that way ignores it.
  virtual void MoveCharacters(engine::Vec2 displacement) { (void)displacement; }
};

/// What the gameplay core and the hero need of a room: its moving platforms, collected on first use,
/// and its area. The world's room implements every member; stubs may leave the defaults (an empty box at
/// the origin, which holds only the origin itself).
class IPixelRoom {
public:
  virtual ~IPixelRoom() = default;
  virtual const std::vector<engine::Ref<IMovingPlatform>>& movingPlatforms() = 0;
  /// The room's area in world units, depth 0.
  virtual engine::Bounds bounds() const { return {}; }
  /// Where the room object stands in the world: story scripts place the hero relative to it.
  virtual engine::Vec3 position() const { return {}; }
  /// Whether `point` lies inside the bounds grown by `padding` on every side, edges included.
  virtual bool Contains(engine::Vec2 point, float padding) const {
    const engine::Bounds b = bounds();
    return point.x >= b.center.x - b.extents.x - padding && point.x <= b.center.x + b.extents.x + padding &&
           point.y >= b.center.y - b.extents.y - padding && point.y <= b.center.y + b.extents.y + padding;
  }
  /// zone/section/room, as log lines name the room.
  virtual std::string ToString() const { return {}; }
  /// This room as the room events carry it; none in stubs.
  virtual engine::Ref<PixelRoom> eventRoom() const { return {}; }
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
  /// Rebuilds the room the hero is in; the hero calls it after he was moved to his checkpoint.
  virtual void ReloadCurrentRoom() {}
  /// Raised after a new room became active (also for a rebuild of the same room); null when the universe
  /// has no world.
  virtual Delegate<>* ActiveRoomChanged() { return nullptr; }
};

}  // namespace game
