/*
 * Gathers the sections and rooms below a zone at the first request and returns the kept lists from
 * then on.
 */
#include "world/rooms/zone.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "world/rooms/pixel_room.h"

namespace game {

void Zone::Fields(engine::FieldSink& f) { f.Add("m_defaultZoneMusic", m_defaultZoneMusic); }

const std::vector<engine::Ref<Section>>& Zone::childSections() {
  if (!m_sectionsCollected) {
    m_sectionsCollected = true;
    for (Section* s : Object().GetComponentsInChildren<Section>(true)) m_childSections.emplace_back(s);
  }
  return m_childSections;
}

const std::vector<engine::Ref<PixelRoom>>& Zone::childRooms() {
  // World reads this list before it copies one of the rooms, so its copies stay out of it.
  if (!m_roomsCollected) {
    m_roomsCollected = true;
    for (PixelRoom* r : Object().GetComponentsInChildren<PixelRoom>(true)) m_childRooms.emplace_back(r);
  }
  return m_childRooms;
}

}  // namespace game
