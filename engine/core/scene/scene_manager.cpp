/*
 * Turns scene requests into opened and closed scenes at fixed points of the frame. Load and unload
 * calls only check their arguments and queue; ProcessEndOfFrame then closes scenes, opens the
 * requested ones and fills them through m_builder, and a later WakeLoadedScenes wakes their
 * objects and emits sceneLoaded. Scene records stay in m_records after closing, while m_open lists
 * the scenes in play, without the persistent one. The searches at the end walk active objects.
 */
#include "engine/core/scene/scene_manager.h"

#include "engine/core/settings/preferences.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/settings/project_settings.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : m_engine(engine) {
  // The persistent scene is marked loaded but kept out of m_open, so a Single load, which closes
  // the scenes in m_open, leaves it alone and FindScene does not return it.
  m_persistent = &NewScene("Persistent", -1);
  m_persistent->m_persistent = true;
  m_persistent->m_loaded = true;
  // Objects made before any load (tests, the runner's own objects) live in an untitled start-up scene.
  Scene& startup = NewScene("Untitled", -1);
  startup.m_loaded = true;
  m_open.push_back(&startup);
  m_active = &startup;
}

SceneManager& SceneManager::Current() { return Engine::Current().Scenes(); }

Scene& SceneManager::NewScene(std::string name, int buildIndex) {
  // Each record is its own heap allocation, so a Scene& or Scene* held elsewhere survives growth
  // of the vector. The handle counter moves on with each call, which tells two loads of the same
  // scene apart.
  m_records.push_back(std::make_unique<Scene>(m_nextHandle++, std::move(name), buildIndex));
  return *m_records.back();
}

// ---------------------------------------------------------------------------------------------------------
// Build list

void SceneManager::SetBuildList(std::vector<std::string> names, std::string source) {
  m_buildList = std::move(names);
  m_buildListSource = std::move(source);
}

// The new list is installed only after every entry has passed. Any failure installs an empty list
// instead, still with the file as its source, so later load requests are refused with a message
// naming that file.
bool SceneManager::LoadBuildList(const std::filesystem::path& file) {
  const std::string source = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error(source + ": cannot read the build list; no scenes can be loaded");
    SetBuildList({}, source);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The last argument turns parse exceptions off; bad text yields a discarded value, tested next.
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded()) {
    Log::Error(source + ": not valid JSON; no scenes can be loaded");
    SetBuildList({}, source);
    return false;
  }
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    Log::Error(source + ": scenes: expected a list of scene names");
    SetBuildList({}, source);
    return false;
  }
  std::vector<std::string> names;
  const nlohmann::json& scenes = doc["scenes"];
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    if (!scenes[i].is_string()) {
      Log::Error(source + ": scenes[" + std::to_string(i) + "]: expected a scene name, got " + scenes[i].dump());
      SetBuildList({}, source);
      return false;
    }
    names.push_back(scenes[i].get<std::string>());
  }
  SetBuildList(std::move(names), source);
  return true;
}

// Exact, case-sensitive match. If a name is listed twice, the lower index wins and the other entry
// can be loaded only by index.
int SceneManager::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < m_buildList.size(); ++i)
    if (m_buildList[i] == name) return static_cast<int>(i);
  return -1;
}

bool SceneManager::CheckIndex(int buildIndex, const char* what) const {
  if (buildIndex >= 0 && static_cast<std::size_t>(buildIndex) < m_buildList.size()) return true;
  Log::Error(std::string(what) + ": no scene with index " + std::to_string(buildIndex) + " in " + m_buildListSource +
             " (" + std::to_string(m_buildList.size()) + " scenes); nothing loaded");
  return false;
}

// ---------------------------------------------------------------------------------------------------------
// Requests

bool SceneManager::LoadScene(int buildIndex, LoadMode mode) {
  if (!CheckIndex(buildIndex, "LoadScene")) return false;
  // The sequence number comes from one counter shared by all kinds of request, which lets
  // ProcessEndOfFrame restore the order of the calls across its separate queues.
  Request request{buildIndex, mode, nullptr, m_engine.GetClock().frameCount(), m_nextRequest++};
  if (mode == LoadMode::Additive) {
    m_pendingAdditive.push_back(request);
    return true;
  }
  // At most one synchronous Single load is pending. The replacement carries its own later sequence
  // number, so additive loads requested between the two now run before it and are closed by it.
  if (m_pendingSync != nullptr)
    Log::Warning("LoadScene: '" + m_buildList[buildIndex] + "' replaces the load of '" +
                 m_buildList[m_pendingSync->buildIndex] + "' requested earlier in this frame");
  m_pendingSync = std::make_unique<Request>(request);
  return true;
}

bool SceneManager::LoadScene(std::string_view name, LoadMode mode) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("LoadScene: no scene named '" + std::string(name) + "' in " + m_buildListSource + "; nothing loaded");
    return false;
  }
  return LoadScene(index, mode);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex, LoadMode mode) {
  if (!CheckIndex(buildIndex, "LoadSceneAsync")) return nullptr;
  auto handle = std::make_shared<AsyncLoad>();
  // The request becomes ready one frame later: asked for in frame 10, it shows progress 0.9 from
  // the wake step of frame 11 and takes effect at the end of frame 11. The caller and the queued
  // request share the handle, so progress written here reaches the caller.
  m_async.push_back(Request{buildIndex, mode, handle, m_engine.GetClock().frameCount() + 1, m_nextRequest++});
  return handle;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name, LoadMode mode) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("LoadSceneAsync: no scene named '" + std::string(name) + "' in " + m_buildListSource +
               "; nothing loaded");
    return nullptr;
  }
  return LoadSceneAsync(index, mode);
}

void SceneManager::UnloadScene(Scene& scene) {
  if (scene.m_persistent) {
    Log::Error("UnloadScene: the persistent scene cannot be unloaded");
    return;
  }
  if (!scene.m_loaded) return;
  // The scene stays open until the end of the frame, and asking twice queues it once.
  if (std::find(m_toUnload.begin(), m_toUnload.end(), &scene) == m_toUnload.end()) m_toUnload.push_back(&scene);
}

void SceneManager::SetActiveScene(Scene& scene) {
  if (!scene.m_loaded || scene.m_persistent) {
    Log::Error("SetActiveScene: '" + scene.m_name + "' is not an open scene; active scene kept");
    return;
  }
  m_active = &scene;
}

Scene* SceneManager::FindScene(std::string_view name) const {
  for (Scene* s : m_open)
    if (s->m_name == name) return s;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Frame steps

void SceneManager::WakeLoadedScenes() {
  const std::int64_t frame = m_engine.GetClock().frameCount();
  for (Request& r : m_async)
    if (r.readyFrame == frame) r.async->m_progress = 0.9f;   // read during this frame, in place at its end

  std::vector<std::pair<Scene*, LoadMode>> toWake;
  // Emptying the member first keeps this walk unaffected by whatever hooks and sceneLoaded
  // listeners trigger.
  toWake.swap(m_toWake);
  for (auto& [scene, mode] : toWake) {
    // A scene can be closed before it ever wakes, for instance when two Single loads are due in
    // one frame and the second destroys the first.
    if (!scene->m_loaded) continue;
    // A copy, because Awake and OnEnable may add, move or destroy roots while the trees are being
    // woken.
    std::vector<SceneObject*> roots = scene->m_roots;
    // Roots the reader marked persistent while building have moved to the persistent scene: they wake
    // with the scene they came in.
    for (SceneObject* r : m_persistent->m_roots)
      if (r->IsAsleep()) roots.push_back(r);
    m_engine.WakeTrees(roots);
    sceneLoaded.Emit(*scene, scene->m_buildIndex, mode);
  }
}

void SceneManager::ProcessEndOfFrame() {
  std::vector<Scene*> unloads;
  // An UnloadScene call made by an OnDestroy during this loop lands in the emptied member and
  // waits for the next end of frame.
  unloads.swap(m_toUnload);
  for (Scene* s : unloads) {
    if (!s->m_loaded) continue;
    DestroyScene(*s);
    if (m_active == s) {
      // DestroyScene has already taken the scene out of m_open. If it was the last one, an empty
      // scene is opened so that m_active refers to an open scene.
      if (m_open.empty()) {
        Scene& empty = NewScene("Untitled", -1);
        empty.m_loaded = true;
        m_open.push_back(&empty);
      }
      m_active = m_open.front();
    }
  }

  // Every load due now, in the order they were asked for: the last non-additive one decides what stays.
  std::vector<Request> due;
  // Requests are moved out of the member queues before any takes effect, so a load requested by
  // OnDestroy or by the builder is handled at the next end of frame, not inside this loop.
  if (m_pendingSync != nullptr) due.push_back(*m_pendingSync);
  m_pendingSync.reset();
  due.insert(due.end(), m_pendingAdditive.begin(), m_pendingAdditive.end());
  m_pendingAdditive.clear();
  const std::int64_t frame = m_engine.GetClock().frameCount();
  for (auto it = m_async.begin(); it != m_async.end();) {
    if (it->readyFrame <= frame) {
      due.push_back(*it);
      it = m_async.erase(it);
    } else {
      ++it;
    }
  }
  // With additive B numbered 4, Single C 5 and additive D 6, B is opened, C closes it, and D joins
  // C.
  std::sort(due.begin(), due.end(), [](const Request& a, const Request& b) { return a.seq < b.seq; });
  for (Request& r : due) TakeEffect(r);
}

void SceneManager::TakeEffect(Request& request) {
  const std::string& name = m_buildList[request.buildIndex];
  if (request.mode == LoadMode::Single) {
    // Iterates over a copy because DestroyScene erases from m_open.
    const std::vector<Scene*> open = m_open;
    for (Scene* s : open) DestroyScene(*s);
    m_open.clear();
    // The old objects' memory (and what they hold) goes now, so "unused" below means unused.
    m_engine.FreeGraveyard();
    // Preferences reach the disk at every scene change, after the old scene's last words
    // (OnDestroy may still set some), so a crash later in play loses nothing already chosen.
    m_engine.Service<Preferences>().Save();
    singleLoadStarting.Emit(m_unloadUnused);
  }
  Scene& scene = NewScene(name, request.buildIndex);
  scene.m_loaded = true;
  m_open.push_back(&scene);
  if (request.mode == LoadMode::Single) {
    // Set before the builder runs, so code that asks for the active scene during the build gets
    // the new one. An additive load changes neither the active scene nor the scene time.
    m_active = &scene;
    m_engine.GetClock().ResetSceneTime();
  }
  if (m_builder) {
    // A builder that throws does not cancel the load: the scene stays open with what was built so
    // far, is still queued for waking, and an async handle still reports done.
    try {
      m_builder(scene, name, request.buildIndex);
    } catch (...) {
      m_engine.LogException(nullptr, ("building scene '" + name + "'").c_str(), std::current_exception());
    }
  } else {
    Log::Error("LoadScene: no scene reader is registered; scene '" + name + "' opens empty");
  }
  // Waking is left to WakeLoadedScenes, so all loads due in this frame are built before any of
  // their objects wake. An async handle is therefore done before the scene's Awake calls have run.
  m_toWake.emplace_back(&scene, request.mode);
  if (request.async != nullptr) {
    request.async->m_progress = 1.0f;
    request.async->m_done = true;
    request.async->m_scene = &scene;
  }
}

void SceneManager::DestroyScene(Scene& scene) {
  // OnDestroy calls may create objects in this same scene (a facade made on first use): they go too,
  // rather than living on in a closed scene.
  for (int round = 0; round < 8 && !scene.m_roots.empty(); ++round) {
    // Each round destroys a copy of the current roots. If destroying A creates B, round one
    // removes A and round two removes B; the limit of eight stops a chain that would never end.
    const std::vector<SceneObject*> roots = scene.m_roots;
    for (SceneObject* r : roots) m_engine.DestroyObjectNow(*r);
  }
  if (!scene.m_roots.empty())
    Log::Error("UnloadScene: objects of '" + scene.m_name + "' keep creating objects while being destroyed; " +
               std::to_string(scene.m_roots.size()) + " left behind");
  // The scene is closed even when objects were left behind. Its record remains, now reporting
  // IsLoaded() as false.
  scene.m_loaded = false;
  m_open.erase(std::remove(m_open.begin(), m_open.end(), &scene), m_open.end());
}

void SceneManager::CollectAllRoots(std::vector<SceneObject*>& out) const {
  // Walks all records instead of m_open, which brings in the persistent scene and any roots left
  // in closed scenes. Results are appended; existing entries of `out` are kept.
  for (const auto& s : m_records) out.insert(out.end(), s->m_roots.begin(), s->m_roots.end());
}

// ---------------------------------------------------------------------------------------------------------
// Searches

SceneObject* SceneManager::FindObject(std::string_view name) const {
  SceneObject* found = nullptr;
  // Returning true from the callback ends the walk, so the first match in walk order is returned,
  // or null when there is none.
  ForEachActiveObject([&](SceneObject& o) {
    if (o.Name() != name) return false;
    found = &o;
    return true;
  });
  return found;
}

SceneObject* SceneManager::FindWithTag(std::string_view tag) const {
  CheckTag(tag);   // once for the search, not once per object
  SceneObject* found = nullptr;
  ForEachActiveObject([&](SceneObject& o) {
    if (o.Tag() != tag) return false;
    found = &o;
    return true;
  });
  return found;
}

std::vector<SceneObject*> SceneManager::FindAllWithTag(std::string_view tag) const {
  CheckTag(tag);
  std::vector<SceneObject*> out;
  // The callback returns false even on a match, so the walk goes on and collects every tagged
  // active object.
  ForEachActiveObject([&](SceneObject& o) {
    if (o.Tag() == tag) out.push_back(&o);
    return false;
  });
  return out;
}

}  // namespace engine
