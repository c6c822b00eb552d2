#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene/scene.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/signal.h"

namespace engine {

class Engine;

enum class LoadMode { Single, Additive };
/// Kept for callers that set it; loading here is not threaded, so it has no effect.
enum class LoadPriority { Low, BelowNormal, Normal, High };

/// The caller's view of an asynchronous scene load.
class AsyncLoad {
public:
  /// 0 when requested, 0.9 once the file is being read, 1 when the scene is in place.
  float progress() const { return m_progress; }
  bool isDone() const { return m_done; }
  /// The new scene once done (nullptr before, and when the load failed).
  Scene* scene() const { return m_scene; }

private:
  friend class SceneManager;
  float m_progress = 0.0f;
  bool m_done = false;
  Scene* m_scene = nullptr;
};

/// Builds build-list scene `name` (index `buildIndex`) into `scene`: creates its objects asleep with
/// Engine::CreateObjectAsleep(..., &scene) and resolves their references, without waking them. The
/// SceneManager wakes the whole scene as one batch afterwards. Returns false (after logging why) when the
/// scene could not be read; whatever it built stays. The scene-file reader registers itself here.
using SceneBuilder = std::function<bool(Scene& scene, const std::string& name, int buildIndex)>;

/// The open scenes of one Engine and their timing rules.
///
/// - A synchronous load replaces every open scene at the end of the current frame: every object that is
///   not persistent is destroyed (OnDisable, OnDestroy), then the new scene's objects are built; they wake
///   at the start of the next frame, and sceneLoaded is raised right after. The caller and the rest of the
///   frame keep running. A second synchronous request in the same frame replaces the first, with a warning.
/// - An asynchronous load returns an AsyncLoad; the scene is read during the next frame and takes effect
///   at the end of that frame (never the requesting one), so runs repeat exactly.
/// - Additive loads add a scene beside the open ones; UnloadScene removes one at the end of the frame.
/// - Newly created objects go to the active scene: the last scene loaded non-additively.
/// - Scene-wide searches visit active objects of the loaded scenes in load order, then the persistent
///   objects, each in hierarchy order; they return components whether or not they are enabled.
class SceneManager {
public:
  explicit SceneManager(Engine& engine);
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  /// The current Engine's.
  static SceneManager& Current();

  // --- build list ---
  /// `source` names the list in error lines (normally the path of data/build.json).
  void SetBuildList(std::vector<std::string> names, std::string source = "build list");
  /// Reads {"scenes": [names...]}; errors name the file and key and leave the list empty.
  bool LoadBuildList(const std::filesystem::path& file);
  const std::vector<std::string>& BuildList() const { return m_buildList; }
  /// -1 when the name is not in the build list.
  int BuildIndexOf(std::string_view name) const;
  void SetBuilder(SceneBuilder builder) { m_builder = std::move(builder); }

  // --- loading ---
  /// False (with an error naming the build list) for an unknown index or name; nothing is requested then.
  bool LoadScene(int buildIndex, LoadMode mode = LoadMode::Single);
  bool LoadScene(std::string_view name, LoadMode mode = LoadMode::Single);
  /// Null (with an error) for an unknown index or name.
  std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex, LoadMode mode = LoadMode::Single);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Single);
  /// Destroys the scene's objects at the end of the frame and closes it. The persistent scene cannot be
  /// unloaded. When the active scene goes, the first loaded scene left becomes active.
  void UnloadScene(Scene& scene);

  void SetBackgroundLoadingPriority(LoadPriority priority) { m_priority = priority; }
  LoadPriority BackgroundLoadingPriority() const { return m_priority; }
  /// Whether a non-additive load asks for unused resources to be unloaded (see singleLoadStarting).
  void SetUnloadUnusedResourcesOnLoad(bool unload) { m_unloadUnused = unload; }
  bool UnloadUnusedResourcesOnLoad() const { return m_unloadUnused; }

  /// Raised once the new scene's objects are awake: the scene, its build index and the mode.
  Signal<Scene&, int, LoadMode> sceneLoaded;
  /// Raised inside a non-additive load after the old objects are destroyed and before the new ones are
  /// built, with UnloadUnusedResourcesOnLoad(). Resources and preferences listen.
  Signal<bool> singleLoadStarting;

  // --- open scenes ---
  Scene& ActiveScene() const { return *m_active; }
  /// Build index of the active scene (-1 for the start-up scene).
  int ActiveSceneIndex() const { return m_active->BuildIndex(); }
  void SetActiveScene(Scene& scene);
  /// Loaded scenes in load order, the persistent scene not included.
  std::size_t SceneCount() const { return m_open.size(); }
  Scene& SceneAt(std::size_t i) const { return *m_open[i]; }
  /// First loaded scene of that name, or nullptr.
  Scene* FindScene(std::string_view name) const;
  Scene& PersistentScene() const { return *m_persistent; }

  // --- scene-wide searches (active objects only) ---
  /// Calls fn(SceneObject&) for every object active in the hierarchy, in search order; fn returns true
  /// to stop. Objects created by fn are not visited.
  template <class Fn>
  void ForEachActiveObject(Fn&& fn) const {
    for (Scene* s : m_open)
      if (Walk(*s, fn)) return;
    Walk(*m_persistent, fn);
  }
  /// First active object with that exact name.
  SceneObject* FindObject(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent() const {
    T* found = nullptr;
    ForEachActiveObject([&](SceneObject& o) { return (found = o.GetComponent<T>()) != nullptr; });
    return found;
  }
  template <class T>
  void FindComponents(std::vector<T*>& out) const {
    ForEachActiveObject([&](SceneObject& o) {
      o.GetComponents(out);
      return false;
    });
  }
  template <class T>
  std::vector<T*> FindComponents() const {
    std::vector<T*> out;
    FindComponents(out);
    return out;
  }

  // --- for the Engine and the object model ---
  /// A scene record (not yet loaded).
  Scene& NewScene(std::string name, int buildIndex);
  /// Frame step 1: wakes the scenes that took effect at the end of the last frame, raises sceneLoaded.
  void WakeLoadedScenes();
  /// Frame step 9: unloads and replacements; async loads advance.
  void ProcessEndOfFrame();
  /// Every object of every scene, for the Engine's shutdown.
  void CollectAllRoots(std::vector<SceneObject*>& out) const;

private:
  struct Request {
    int buildIndex;
    LoadMode mode;
    std::shared_ptr<AsyncLoad> async;   // null for synchronous loads
    std::int64_t readyFrame;            // async: the frame at whose end it takes effect
    std::uint64_t seq;                  // request order: loads taking effect together go in this order
  };

  template <class Fn>
  static bool WalkObject(SceneObject& o, Fn& fn) {
    if (!o.IsActiveInHierarchy() || o.IsAsleep()) return false;   // asleep: built but not yet woken
    if (fn(o)) return true;
    Transform& t = o.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i)
      if (WalkObject(t.Child(i).Object(), fn)) return true;
    return false;
  }
  template <class Fn>
  static bool Walk(const Scene& s, Fn& fn) {
    // Index loop over a copy-free view: roots created by fn land at the end and are not visited.
    const std::size_t n = s.m_roots.size();
    for (std::size_t i = 0; i < n && i < s.m_roots.size(); ++i)
      if (WalkObject(*s.m_roots[i], fn)) return true;
    return false;
  }

  bool CheckIndex(int buildIndex, const char* what) const;
  void TakeEffect(Request& request);
  void DestroyScene(Scene& scene);

  Engine& m_engine;
  std::vector<std::string> m_buildList;
  std::string m_buildListSource = "build list";
  SceneBuilder m_builder;
  std::deque<std::unique_ptr<Scene>> m_records;   // every scene ever made; Scene& stays valid
  std::vector<Scene*> m_open;                    // loaded, in load order
  std::vector<std::pair<Scene*, LoadMode>> m_toWake;
  std::vector<Scene*> m_toUnload;
  std::vector<Request> m_async;
  std::unique_ptr<Request> m_pendingSync;
  std::vector<Request> m_pendingAdditive;
  Scene* m_active = nullptr;
  Scene* m_persistent = nullptr;
  LoadPriority m_priority = LoadPriority::Normal;
  int m_nextHandle = 1;
  std::uint64_t m_nextRequest = 1;
  bool m_unloadUnused = true;
};

}  // namespace engine
