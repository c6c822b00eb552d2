#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/app/application.h"
#include "engine/core/app/screen.h"
#include "engine/core/routine/routine_runner.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/handle.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"

namespace engine {

/// The stages other libraries register into the frame loop, so engine/core knows nothing of devices,
/// physics or rendering.
enum class Stage {
  Input,         // step 2: engine/device (headless: the scripted input of the frame)
  PhysicsStep,   // inside each fixed step, after FixedUpdate: engine/physics (simulation, contact calls)
  Render,        // step 8: engine/render
};

/// All state of one running game: objects and scenes, the clock, routines, application and screen facts,
/// and the per-engine services of other modules. Static accessors (Time, SceneManager::Current(),
/// SceneObject::Create, ...) reach the current Engine: the last one constructed that is still alive.
/// Tests make a fresh Engine per test.
///
/// One Frame(), in this order:
///   1. the clock advances; scenes loaded at the end of the last frame wake their objects;
///   2. the Input stage;
///   3. Start pass;
///   4. zero or more fixed steps while the accumulator holds one: Start pass, FixedUpdate, the
///      PhysicsStep stage, routines waiting for AfterPhysicsStep;
///   5. Start pass; Update;
///   6. routines waiting for the next frame, Seconds, RealSeconds or Until;
///   7. LateUpdate;
///   8. the Render stage;
///   9. end of frame: EndOfFrame routines; deferred and due delayed destroys, in request order; scene
///      unloads and replacements; Application::Quit is then read by the runner.
/// Within each hook batch components run by their class's execution order (lower first, default 0),
/// then by creation order. Only components whose class overrides a hook are visited for it. Every hook
/// call, routine step and stage is guarded: an exception is logged with the component's class and its
/// object's name, and the frame goes on.
class Engine {
public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The current Engine; calling it with none alive is a programming error (asserts, then aborts).
  static Engine& Current();
  static Engine* CurrentOrNull() { return s_current; }

  // --- frames ---
  /// Runs one frame of `unscaledDelta` seconds.
  void Frame(double unscaledDelta);
  /// Runs one frame with the delta of the delta source (headless: 1/60 s).
  void Frame() { Frame(m_deltaSource ? m_deltaSource() : Clock::HEADLESS_DELTA); }
  /// Replaces where Frame() takes its unscaled delta from (the runner's real clock, a recorded run, ...).
  void SetDeltaSource(std::function<double()> source) { m_deltaSource = std::move(source); }

  /// Registers `fn` to run at `stage` each frame (PhysicsStep: each fixed step). Stages of one kind run
  /// in registration order. Returns an id for RemoveStage.
  int AddStage(Stage stage, std::string name, std::function<void()> fn);
  void RemoveStage(int id);

  // --- objects ---
  /// A new empty object, awake and active: under `parent` (in its scene) or a root of the active scene.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  /// A new object that is not woken: components added to it get no Awake or OnEnable until WakeTree.
  /// Loaders and Instantiate build a whole tree this way (constructing every object and component and
  /// resolving references first), then wake it as one batch. Root objects go into `scene` (default: the
  /// active scene); children into their parent's.
  SceneObject& CreateObjectAsleep(std::string name, SceneObject* parent = nullptr, Scene* scene = nullptr);
  /// Wakes an asleep tree as one batch: every component of the objects active in the hierarchy gets Awake
  /// and, when enabled, OnEnable right after it, ordered by execution order, then creation order.
  /// Components of inactive objects wake at their object's first activation.
  void WakeTree(SceneObject& root);
  /// The same for several roots at once (a whole scene).
  void WakeTrees(const std::vector<SceneObject*>& roots);

  /// Objects alive (destruction not yet taken effect), for diagnostics and tests.
  std::size_t ObjectCount() const { return m_objects.size(); }

  // --- execution order ---
  /// Per-class execution order (default 0), set at registration before objects of the class exist.
  void SetExecutionOrder(std::type_index type, int order) { m_executionOrder[type] = order; }
  int ExecutionOrder(std::type_index type) const;

  // --- application events ---
  /// OnAppPause / OnAppFocus on every woken component of every active object (the runner calls these on
  /// window events; headless never, except tests).
  void SendAppPause(bool paused);
  void SendAppFocus(bool focused);

  // --- parts ---
  Clock& GetClock() { return m_clock; }
  SceneManager& Scenes() { return *m_scenes; }
  RoutineRunner& Routines() { return m_routines; }
  Application& App() { return m_app; }
  Screen& GetScreen() { return m_screen; }
  HandleTable& Handles() { return m_handles; }

  /// A per-engine instance of T made on first use and destroyed with the Engine, in reverse order of
  /// creation (after every object). Other modules keep their engine-wide state here (the type registry,
  /// resources, preferences, the random source...).
  template <class T>
  T& Service() {
    auto it = m_services.find(std::type_index(typeid(T)));
    if (it != m_services.end()) return *static_cast<T*>(it->second);
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    m_services.emplace(std::type_index(typeid(T)), raw);
    m_serviceOwners.push_back(std::shared_ptr<void>(owned.release(), [](void* p) { delete static_cast<T*>(p); }));
    return *raw;
  }

  // --- used by the object model (SceneObject, Component, Destroy) ---
  void AttachComponent(SceneObject& object, std::unique_ptr<Component> component, HookMask hooks);
  void SetObjectActive(SceneObject& object, bool active);
  /// Re-reads whether `object` is active in the hierarchy (after its parent changed) and runs the
  /// activation or deactivation calls that follow.
  void RefreshActiveInHierarchy(SceneObject& object);
  void SetComponentEnabled(Component& component, bool enabled);
  void RequestDestroy(SceneObject* object, Component* component, double delaySeconds);
  void DestroyObjectNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  /// Runs `fn` guarded: an exception is logged naming `context`'s class and object, and swallowed.
  void Guard(Component* context, const char* what, const std::function<void()>& fn);
  /// Logs an exception caught around a hook, routine or stage.
  void LogException(Component* context, const char* what, const std::exception_ptr& error);

private:
  /// Calls `hook` with `value` on every woken component of every active object, each guarded.
  void SendAppEvent(void (Component::*hook)(bool), const char* hookName, bool value);

  friend class SceneManager;   // frees the destroyed scene's objects before a non-additive load goes on

  struct StageEntry {
    int id;
    Stage stage;
    std::string name;
    std::function<void()> fn;
    bool removed = false;
  };
  struct DestroyRequest {
    Handle target;
    SceneObject* object;
    Component* component;
    double due;        // scaled frame time; <= now means this frame
    std::uint64_t seq;
  };
  /// Components that take part in one per-frame hook, kept sorted by (execution order, creation order).
  struct HookList {
    std::vector<Component*> items;
    std::vector<Component*> pending;   // joined before the next batch, so a batch never sees its inserts
  };

  SceneObject& NewObject(std::string name, SceneObject* parent, Scene* scene, bool asleep);
  void RunStages(Stage stage);
  void StartPass();
  void Dispatch(HookList& list, void (Component::*hook)(), const char* what);
  void MergePending(HookList& list);
  void WakeBatch(std::vector<Component*>& batch);
  /// Sets active-in-hierarchy to `active` on `root` and on every descendant that changes with it,
  /// collecting them parents first and children in order.
  static void MarkTree(SceneObject& root, bool active, std::vector<SceneObject*>& changed);
  void ActivateTree(SceneObject& root);
  void DeactivateTree(SceneObject& root);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void ProcessDestroys();
  void FreeGraveyard();
  void WakeOne(Component& c);
  void CallHook(Component& c, void (Component::*hook)(), const char* what);

  HandleTable m_handles;
  HandleTable* m_previousHandles = nullptr;
  Engine* m_previous = nullptr;
  Clock m_clock;
  Application m_app;
  Screen m_screen;
  RoutineRunner m_routines;
  std::unique_ptr<SceneManager> m_scenes;
  std::function<double()> m_deltaSource;
  std::vector<std::unique_ptr<StageEntry>> m_stages;   // stable: a stage may add stages while it runs
  std::vector<std::unique_ptr<SceneObject>> m_objects;     // alive objects; SceneObject::m_storeIndex
  std::vector<std::unique_ptr<SceneObject>> m_deadObjects; // freed at the end of the frame
  std::vector<std::unique_ptr<Component>> m_deadComponents;
  std::vector<Component*> m_startQueue;
  std::vector<Component*> m_startBatch;     // reused by StartPass
  HookList m_update, m_fixedUpdate, m_lateUpdate;
  std::vector<DestroyRequest> m_destroys;
  std::unordered_map<std::type_index, int> m_executionOrder;
  std::unordered_map<std::type_index, void*> m_services;
  std::vector<std::shared_ptr<void>> m_serviceOwners;
  std::uint64_t m_destroySeq = 0;
  int m_nextInstanceId = 1;
  int m_nextStageId = 1;
  bool m_inFrame = false;
  static inline Engine* s_current = nullptr;
};

}  // namespace engine
