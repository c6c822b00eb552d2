/*
 * Chooses among backdrops that already exist as its children, switching them on and off without
 * creating or destroying them. Start indexes the children by name, and each room change then
 * activates the child for a new zone and moves this parent object, which carries the child along.
 * The remembered zone name decides whether a switch is due, so clearing it lets the backdrop come
 * back after the map or title.
 */
#include "world/backgrounds/gameplay_backgrounds.h"

#include "core/base/game_time.h"
#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/places/pixel_places.h"
#include "world/backgrounds/backdrop_placement.h"
#include "world/rooms/pixel_room.h"

namespace game {

void GameplayBackgrounds::Fields(engine::FieldSink& f) { f.Add("m_zPosition", m_zPosition); }

void GameplayBackgrounds::Start() {
  m_backgroundDictionary.clear();
  engine::Transform& self = GetTransform();
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    engine::SceneObject& child = self.Child(i).Object();
    // Of two children with the same name, emplace keeps the first.
    m_backgroundDictionary.emplace(child.Name(), engine::Ref<engine::SceneObject>(child));
  }
  m_previousZoneName.clear();
  if (!m_listening) {
    EventBus::instance().AddListener<RoomChangeEvent>(*this, &GameplayBackgrounds::OnRoomChange);
    m_listening = true;
  }
  // The callback holds a reference instead of `this`, so a scene loaded after the component is
  // gone finds null and does nothing.
  const engine::Ref<GameplayBackgrounds> me(*this);
  m_sceneLoaded = engine::Engine::Current().Scenes().sceneLoaded.Connect(
      *this, [me](engine::Scene& scene, int, engine::LoadMode) {
        GameplayBackgrounds* backgrounds = me.Get();
        if (backgrounds == nullptr) return;
        const int index = scene.BuildIndex();
        if (index == PixelPlaces::MAP()->sceneIx() || index == PixelPlaces::TITLE()->sceneIx()) {
          backgrounds->RemoveBackground();
        }
      });
}

void GameplayBackgrounds::OnDestroy() {
  if (m_listening) EventBus::instance().RemoveListener<RoomChangeEvent>(*this, &GameplayBackgrounds::OnRoomChange);
  m_listening = false;
}

void GameplayBackgrounds::OnRoomChange(const RoomChangeEvent& event) { HandleRoomChange(event.room().Get()); }

void GameplayBackgrounds::HandleRoomChange(PixelRoom* room) {
  if (room == nullptr) return;
  const std::string zone = room->zoneName();
  if (zone != m_previousZoneName) {
    ChangeBackground(zone);
    // Stored after the switch because RemoveBackground clears the name; stored earlier, it would
    // be wiped and the next room of the same zone would switch again. A zone without a backdrop is
    // remembered too, so its warning is not repeated for each of its rooms.
    m_previousZoneName = zone;
  }
  RecenterBackground(*room);
  backdrop::ShowOrHide(m_activeBackgroundObject.Get(), *room, GetTransform().Position());
}

void GameplayBackgrounds::ChangeBackground(const std::string& zoneName) {
  RemoveBackground();
  const std::string name = backdrop::NameFor(zoneName);
  const auto found = m_backgroundDictionary.find(name);
  // A child that was listed but has since been destroyed counts as missing.
  engine::SceneObject* background = found == m_backgroundDictionary.end() ? nullptr : found->second.Get();
  if (background == nullptr) {
    engine::Log::Warning("[" + engine::FormatFloat(GameTime::gameTime()) + "] GameplayBackgrounds has no backdrop named " +
                             name + "; this zone shows none.",
                         &Object());
    return;
  }
  CreateBackground(*background);
}

void GameplayBackgrounds::RecenterBackground(const PixelRoom& room) {
  GetTransform().SetPosition(backdrop::PlaceFor(room, m_zPosition));
}

void GameplayBackgrounds::CreateBackground(engine::SceneObject& background) {
  m_activeBackgroundObject = engine::Ref<engine::SceneObject>(background);
  background.SetActive(true);
}

void GameplayBackgrounds::RemoveBackground() {
  if (engine::SceneObject* background = m_activeBackgroundObject.Get()) {
    background->SetActive(false);
    // With the zone forgotten, the next room change picks a backdrop again even if the hero
    // returns to the same zone.
    m_previousZoneName.clear();
  }
  m_activeBackgroundObject = {};
}

}  // namespace game
