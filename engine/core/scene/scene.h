#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

/// One open scene: its name, its build-list index and its root objects in order. Records are kept by the
/// SceneManager for the Engine's whole life, so a Scene& stays valid after the scene is unloaded (then
/// IsLoaded() is false and it has no roots).
class Scene {
public:
  Scene(int handle, std::string name, int buildIndex) : m_handle(handle), m_name(std::move(name)), m_buildIndex(buildIndex) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return m_name; }
  /// Index in the build list; -1 for the start-up scene and the persistent scene.
  int BuildIndex() const { return m_buildIndex; }
  /// Unique per Engine; a scene loaded twice gets two handles.
  int GetHandleId() const { return m_handle; }
  /// Open: its objects take part in the game and in scene-wide searches.
  bool IsLoaded() const { return m_loaded; }
  /// The scene of objects kept across scene loads.
  bool IsPersistentScene() const { return m_persistent; }

  std::size_t RootCount() const { return m_roots.size(); }
  SceneObject& Root(std::size_t i) const { return *m_roots[i]; }
  const std::vector<SceneObject*>& Roots() const { return m_roots; }

private:
  friend class SceneManager;
  friend class Engine;
  friend class Transform;
  friend class SceneObject;

  int m_handle;
  std::string m_name;
  int m_buildIndex;
  std::vector<SceneObject*> m_roots;
  bool m_loaded = false;
  bool m_persistent = false;
};

}  // namespace engine
