#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/places/place.h"

namespace game {

/// A place with a name (lower-cased by the constructor) and optional parameters compared by identity.
class AbstractPlace : public virtual Place {
public:
  explicit AbstractPlace(std::string_view name);

  const std::string& placeName() const override { return m_placeName; }
  /// Stores the name unchanged (no lower-casing).
  void SetPlaceName(std::string name) { m_placeName = std::move(name); }
  /// Same name (exact), same parameter count, and for each name the same parameter object.
  bool IsSamePlace(const Place* other) const override;
  int paramCount() const override { return m_params ? static_cast<int>(m_params->size()) : 0; }
  std::vector<std::string> paramNames() const override;
  PlaceParam GetParam(const std::string& name) const override;
  Place& SetParam(const std::string& name, PlaceParam value) override;
  std::string ToString() const override { return "Place[" + m_placeName + "]"; }
  std::size_t Hash() const { return std::hash<std::string>{}(m_placeName); }

private:
  std::string m_placeName;
  std::unique_ptr<std::map<std::string, PlaceParam>> m_params;   // made on the first SetParam
};

/// A scene place by build index.
class IndexedScenePlace : public AbstractPlace, public ScenePlace {
public:
  IndexedScenePlace(std::string_view name, int sceneIx) : AbstractPlace(name), m_sceneIx(sceneIx) {}
  int sceneIx() const { return m_sceneIx; }
  void SetSceneIx(int index) { m_sceneIx = index; }
  void LoadScene() override;
  std::shared_ptr<engine::AsyncLoad> LoadSceneAsync() override;
  std::string ToString() const override;

private:
  int m_sceneIx;
};

/// A scene place by scene name.
class NamedScenePlace : public AbstractPlace, public ScenePlace {
public:
  NamedScenePlace(std::string_view placeName, std::string sceneName)
      : AbstractPlace(placeName), m_sceneName(std::move(sceneName)) {}
  const std::string& sceneName() const { return m_sceneName; }
  void SetSceneName(std::string name) { m_sceneName = std::move(name); }
  void LoadScene() override;
  std::shared_ptr<engine::AsyncLoad> LoadSceneAsync() override;

private:
  std::string m_sceneName;
};

/// The home screen: "home_screen", scene 1.
class HomeScreen final : public IndexedScenePlace {
public:
  HomeScreen() : IndexedScenePlace("home_screen", 1) {}
  static const std::shared_ptr<HomeScreen>& PLACE();
};

}  // namespace game
