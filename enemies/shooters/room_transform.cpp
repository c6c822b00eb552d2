/*
 * Gets a room's transform by casting its interface across to the engine's component class; a
 * missing universe, a null room or a failed cast gives null.
 */
#include "enemies/shooters/room_transform.h"

#include "core/contracts/i_universe.h"
#include "engine/core/scene/component.h"

namespace game {

engine::Transform* RoomTransform(IPixelRoom* room) {
  auto* component = dynamic_cast<engine::Component*>(room);
  return component != nullptr ? &component->GetTransform() : nullptr;
}

engine::Transform* ActiveRoomTransform() {
  IUniverse* universe = IUniverse::instance();
  return RoomTransform(universe != nullptr ? universe->activeRoom() : nullptr);
}

}  // namespace game
