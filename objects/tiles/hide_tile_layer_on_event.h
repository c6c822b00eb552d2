#pragma once

#include <string>

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

class IdEvent;

/// On a tile map: the first time its id is raised, hides every layer of the map with the given name
/// (its tiles and their colliders go together), for good; a wall that opens once.
class HideTileLayerOnEvent final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void OnEnable() override;
  void OnDisable() override;
  void HandleIdEvent(const IdEvent& e);

  bool changed() const { return m_changed; }

  std::string m_layerToHide;
  std::string m_eventId;

private:
  bool m_changed = false;
  bool m_listening = false;
};

}  // namespace game
