/*
 * Implements places that are told apart by name and parameters, plus two kinds that load a scene
 * by index or by name. The parameter map exists only after the first SetParam, so the readers
 * treat a missing map as no parameters. The load methods hand over to the SceneManager that is
 * current at the time of the call and keep no load state themselves.
 */
#include "framework/places/abstract_place.h"

#include "engine/core/util/ascii_lower.h"

namespace game {

AbstractPlace::AbstractPlace(std::string_view name) : m_placeName(engine::AsciiLower(name)) {}

bool AbstractPlace::IsSamePlace(const Place* other) const {
  if (other == nullptr) return false;
  if (other->placeName() != m_placeName) return false;
  // The loop below checks only this place's names, so without the count check {a} would match {a,
  // b}.
  if (other->paramCount() != paramCount()) return false;
  if (!m_params) return true;
  for (const auto& [name, value] : *m_params) {
    if (other->GetParam(name) != value) return false;   // identity, not value
  }
  return true;
}

std::vector<std::string> AbstractPlace::paramNames() const {
  std::vector<std::string> names;
  if (m_params) {
    for (const auto& entry : *m_params) names.push_back(entry.first);
  }
  return names;
}

PlaceParam AbstractPlace::GetParam(const std::string& name) const {
  if (!m_params) return nullptr;
  auto it = m_params->find(name);
  return it != m_params->end() ? it->second : nullptr;
}

Place& AbstractPlace::SetParam(const std::string& name, PlaceParam value) {
  if (!m_params) m_params = std::make_unique<std::map<std::string, PlaceParam>>();
  (*m_params)[name] = std::move(value);
  return *this;
}

void IndexedScenePlace::LoadScene() { engine::SceneManager::Current().LoadScene(m_sceneIx); }

std::shared_ptr<engine::AsyncLoad> IndexedScenePlace::LoadSceneAsync() {
  return engine::SceneManager::Current().LoadSceneAsync(m_sceneIx);
}

std::string IndexedScenePlace::ToString() const {
  return "Place(" + placeName() + ", " + std::to_string(m_sceneIx) + ")";
}

void NamedScenePlace::LoadScene() { engine::SceneManager::Current().LoadScene(m_sceneName); }

std::shared_ptr<engine::AsyncLoad> NamedScenePlace::LoadSceneAsync() {
  return engine::SceneManager::Current().LoadSceneAsync(m_sceneName);
}

// One shared instance, built on the first call; a parameter set on it is seen by all its users.
const std::shared_ptr<HomeScreen>& HomeScreen::PLACE() {
  static const std::shared_ptr<HomeScreen> place = std::make_shared<HomeScreen>();
  return place;
}

}  // namespace game
