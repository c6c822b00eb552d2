#pragma once

namespace engine {
class Transform;
}

namespace game {

class IPixelRoom;

/// The transform of the room object behind `room` (every room is a component), where an enemy leaves its
/// shots and fire so that they go with the room; null without a room.
engine::Transform* RoomTransform(IPixelRoom* room);
/// The same for the universe's active room.
engine::Transform* ActiveRoomTransform();

}  // namespace game
