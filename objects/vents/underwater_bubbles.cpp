/*
 * Lets the rotatable column grow or drain first, then cuts its top to the active room's water
 * level, which it looks up anew on each call.
 */
#include "objects/vents/underwater_bubbles.h"

#include <algorithm>

#include "core/contracts/i_universe.h"
#include "world/rooms/pixel_room.h"
#include "world/water/room_water.h"

namespace game {

std::optional<float> UnderwaterBubbles::ActiveRoomWaterLevel() {
  IUniverse* universe = IUniverse::instance();
  auto* room = universe != nullptr ? dynamic_cast<PixelRoom*>(universe->activeRoom()) : nullptr;
  const RoomWater* water = room != nullptr ? room->m_water.Get() : nullptr;
  if (water == nullptr) return std::nullopt;
  return water->waterLevel();
}

void UnderwaterBubbles::Resize() {
  RotatableSteam::Resize();
  if (!m_initialized) return;
  const std::optional<float> level = ActiveRoomWaterLevel();
  if (!level || m_bounds.Max().y <= *level) return;
  engine::Vec3 lo = m_bounds.Min(), hi = m_bounds.Max();
  hi.y = *level;
  // A column wholly above the water collapses onto the surface: 6 to 9 with water at 5 becomes 5
  // to 5.
  lo.y = std::min(lo.y, hi.y);
  m_bounds.SetMinMax(lo, hi);
}

}  // namespace game
