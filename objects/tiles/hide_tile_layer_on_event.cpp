/*
 * Waits on the event bus for one id and, on its first arrival, switches off the matching layer
 * objects of the tile map on the same object. Enabling and disabling only add and remove the
 * listener; the one-shot flag outlives both, so a later enable does not arm it again.
 */
#include "objects/tiles/hide_tile_layer_on_event.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/sprite/tile_map.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"

namespace game {

void HideTileLayerOnEvent::Fields(engine::FieldSink& f) {
  f.Add("m_layerToHide", m_layerToHide);
  f.Add("m_eventId", m_eventId);
}

void HideTileLayerOnEvent::OnEnable() {
  if (m_listening) return;
  EventBus::instance().AddListener<IdEvent>(*this, &HideTileLayerOnEvent::HandleIdEvent);
  m_listening = true;
}

void HideTileLayerOnEvent::OnDisable() {
  if (!m_listening) return;
  EventBus::instance().RemoveListener<IdEvent>(*this, &HideTileLayerOnEvent::HandleIdEvent);
  m_listening = false;
}

void HideTileLayerOnEvent::HandleIdEvent(const IdEvent& e) {
  if (m_changed || m_eventId.empty() || e.eventId() != m_eventId) return;
  // Set before the map is looked up, so the one chance is spent even when the object has no tile
  // map.
  m_changed = true;
  engine::TileMap* map = GetComponent<engine::TileMap>();
  if (map == nullptr) return;
  map->Build();   // a map that has not had its first frame yet has no layer objects to hide
  for (std::size_t i = 0; i < map->layers().size(); ++i) {
    engine::SceneObject* layer = map->LayerObject(int(i));
    if (layer != nullptr && layer->Name() == m_layerToHide) layer->SetActive(false);
  }
}

}  // namespace game
