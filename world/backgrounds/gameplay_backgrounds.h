#pragma once

#include <map>
#include <string>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/core/signal.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class PixelRoom;
class RoomChangeEvent;

/// The backdrop behind the rooms: its children are one backdrop per zone, named zone + "Background", and
/// the one of the active room's zone is switched on and the whole object moved to the room whenever the
/// active room changes. Leaving for the map or the title forgets it.
class GameplayBackgrounds final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  /// Lists the children by name, listens for room changes and for the map or title loading.
  void Start() override;
  void OnDestroy() override;

  /// Nothing for no room. A new zone switches the backdrop; then the object moves to the room and the
  /// backdrop shows, or hides when the room asks for no backdrop.
  void HandleRoomChange(PixelRoom* room);
  /// Removes the current backdrop and switches on the zone's, warning when there is none.
  void ChangeBackground(const std::string& zoneName);
  void RecenterBackground(const PixelRoom& room);
  void CreateBackground(engine::SceneObject& background);
  /// Deactivates the backdrop shown and forgets it and its zone.
  void RemoveBackground();

  engine::SceneObject* activeBackgroundObject() const { return m_activeBackgroundObject.Get(); }
  const std::string& previousZoneName() const { return m_previousZoneName; }

  float m_zPosition = 500.0f;

private:
  void OnRoomChange(const RoomChangeEvent& event);

  std::map<std::string, engine::Ref<engine::SceneObject>> m_backgroundDictionary;
  engine::Ref<engine::SceneObject> m_activeBackgroundObject;
  std::string m_previousZoneName;
  bool m_listening = false;
  engine::ScopedConnection m_sceneLoaded;
};

}  // namespace game
