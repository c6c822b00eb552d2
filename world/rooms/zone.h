#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class PixelRoom;
class Section;

/// A zone of a level: the sections and rooms below it and the music its rooms play unless they bring
/// their own. The zone object's name also names the room's loot zone.
class Zone final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);

  /// The sections below the zone, inactive ones included; collected once.
  const std::vector<engine::Ref<Section>>& childSections();
  /// The rooms below the zone in tree order, inactive ones included; collected once.
  const std::vector<engine::Ref<PixelRoom>>& childRooms();

  engine::AudioClip m_defaultZoneMusic;

private:
  std::vector<engine::Ref<Section>> m_childSections;
  std::vector<engine::Ref<PixelRoom>> m_childRooms;
  bool m_sectionsCollected = false;
  bool m_roomsCollected = false;
};

/// A section of a zone: the rooms' parent, whose name the room's text form carries.
class Section final : public engine::Component {};

}  // namespace game
