/*
 * Looks up which controller has a place. The open scenes are searched once, before the first
 * registration, removal or lookup; later changes arrive only through register and unregister
 * calls.
 */
#include "framework/places/scene_place_presenter_registry.h"

#include "engine/core/scene/scene_manager.h"

namespace game {

void ScenePlacePresenterRegistry::Collect() {
  if (m_collected) return;
  m_collected = true;
  for (PlaceController* c : engine::SceneManager::Current().FindComponents<PlaceController>()) {
    m_placePresenters.emplace_back(c);
  }
}

void ScenePlacePresenterRegistry::RegisterPresenter(PlaceController* controller) {
  // Collecting first puts the scenes' controllers ahead of this one, so they win when both have a
  // place.
  Collect();
  m_placePresenters.emplace_back(controller);
}

void ScenePlacePresenterRegistry::UnregisterPresenter(PlaceController* controller) {
  // Otherwise a later first collection could add the removed controller back.
  Collect();
  for (auto it = m_placePresenters.begin(); it != m_placePresenters.end(); ++it) {
    if (it->Peek() == controller) {
      m_placePresenters.erase(it);
      return;
    }
  }
}

PlaceController* ScenePlacePresenterRegistry::GetPresenterForPlace(const PlacePtr& place) {
  Collect();
  for (std::size_t i = 0; i < m_placePresenters.size(); ++i) {
    PlaceController* c = m_placePresenters[i].Get();
    if (c != nullptr && c->HasPlace(place)) return c;
  }
  return nullptr;
}

}  // namespace game
