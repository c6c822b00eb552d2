/*
 * Drives components from creation through waking, per-frame hooks and destruction to engine
 * shutdown. A component that wakes enabled passes through EnableComponent into the start queue;
 * StartPass calls Start and puts it in the pending part of its hook lists, which Dispatch merges
 * in before each batch. Disabled components stay in those lists and are skipped through
 * m_enableCalled. Destruction marks first and frees later, so raw pointers held by running loops
 * stay readable until FreeGraveyard has purged the lists. Hooks run guarded, so one that throws
 * does not stop the others.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>

#include "engine/core/log/log.h"
#include "engine/core/util/type_name.h"

namespace engine {

namespace {

/// Batch order: the class's execution order, then creation order.
bool RunsBefore(const Component* a, const Component* b) {
  // Order -5 with id 9 runs before order 0 with id 3; at equal order, id 3 runs before id 9. Ids
  // grow with creation and are unique within an engine, so two components never tie.
  if (a->ExecutionOrderValue() != b->ExecutionOrderValue()) return a->ExecutionOrderValue() < b->ExecutionOrderValue();
  return a->InstanceId() < b->InstanceId();
}

std::string ObjectName(const SceneObject& o) { return o.Name(); }

/// Objects of a tree, parents before children, children in order.
void CollectTree(SceneObject& root, std::vector<SceneObject*>& out) {
  out.push_back(&root);
  Transform& t = root.GetTransform();
  for (std::size_t i = 0; i < t.ChildCount(); ++i) CollectTree(t.Child(i).Object(), out);
}

// Hooks may add or remove components while a caller loops, which would upset iteration over the
// object's own list. Pointers in the copy can turn dead meanwhile, so callers test m_destroyed
// before using one.
std::vector<Component*> Snapshot(const SceneObject& o) {
  std::vector<Component*> out;
  out.reserve(o.ComponentCount());
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) out.push_back(&o.ComponentAt(i));
  return out;
}

}  // namespace

// The scene manager is built last, when this engine and its handle table are already current.
Engine::Engine() : m_routines(*this) {
  m_previous = s_current;
  s_current = this;
  m_previousHandles = HandleTable::Current();
  HandleTable::SetCurrent(&m_handles);
  Log::SetContextNamer(&ObjectName);
  m_scenes = std::make_unique<SceneManager>(*this);
}

// Makes this engine current for its own teardown, so OnDestroy calls and destructors that ask for
// Engine::Current() reach it even if another engine was current.
Engine::~Engine() {
  Engine* const wasCurrent = s_current;
  s_current = this;
  HandleTable::SetCurrent(&m_handles);

  // Every object goes with its calls, while the services they may use are still here.
  std::vector<SceneObject*> roots;
  m_scenes->CollectAllRoots(roots);
  for (SceneObject* r : roots)
    if (!r->m_destroyed) DestroyObjectNow(*r);
  // Objects made by OnDestroy calls above, until none are left (bounded, should they never stop).
  for (int round = 0; round < 8 && !m_objects.empty(); ++round) {
    // The roots are copied out first because DestroyObjectNow reorders and shrinks m_objects,
    // which would break a loop over it.
    std::vector<SceneObject*> left;
    for (const auto& o : m_objects)
      if (o->Parent() == nullptr) left.push_back(o.get());
    for (SceneObject* o : left)
      if (!o->m_destroyed) DestroyObjectNow(*o);
  }
  m_routines.Clear();
  // Dead components and objects are freed while the services still exist, so their destructors can
  // use them.
  FreeGraveyard();
  // Services go before the scene manager, so their destructors may still reach it.
  while (!m_serviceOwners.empty()) m_serviceOwners.pop_back();
  m_services.clear();
  m_scenes.reset();

  // The previous engine takes over only if this one was current; otherwise the engine that was
  // current stays so. The handle table has to follow the same choice.
  s_current = wasCurrent == this ? m_previous : wasCurrent;
  HandleTable::SetCurrent(s_current != nullptr ? &s_current->m_handles : nullptr);
}

Engine& Engine::Current() {
  assert(s_current != nullptr && "no engine::Engine is alive");
  // Where asserts are compiled out, this check still stops the program before a null engine is
  // dereferenced.
  if (s_current == nullptr) {
    Log::Error("Engine::Current(): no engine is alive");
    std::abort();
  }
  return *s_current;
}

// ---------------------------------------------------------------------------------------------------------
// Frames

void Engine::Frame(double unscaledDelta) {
  // A nested frame would advance the clock and free dead components that the outer frame's loops
  // still point to.
  if (m_inFrame) {
    Log::Error("Engine::Frame called from inside a frame; ignored");
    return;
  }
  m_inFrame = true;
  // Several engines can be alive at once, so each frame first makes its own engine and handles the
  // ones static accessors find.
  s_current = this;
  HandleTable::SetCurrent(&m_handles);

  m_clock.BeginFrame(unscaledDelta);                        // 1
  m_scenes->WakeLoadedScenes();
  RunStages(Stage::Input);                                  // 2
  StartPass();                                              // 3
  while (m_clock.BeginFixedStep()) {                        // 4
    // Repeated in each step, so a component created during one fixed step gets Start before its
    // first FixedUpdate in the next.
    StartPass();
    Dispatch(m_fixedUpdate, &Component::FixedUpdate, "FixedUpdate");
    RunStages(Stage::PhysicsStep);
    m_routines.RunPass(RoutineRunner::Pass::AfterPhysicsStep);
    m_clock.EndFixedStep();
  }
  // Picks up what the fixed steps queued, and does the whole job when no fixed step was due, so
  // Start comes before the first Update.
  StartPass();                                              // 5
  Dispatch(m_update, &Component::Update, "Update");
  m_routines.RunPass(RoutineRunner::Pass::Frame);           // 6
  Dispatch(m_lateUpdate, &Component::LateUpdate, "LateUpdate");   // 7
  RunStages(Stage::Render);                                 // 8
  m_routines.RunPass(RoutineRunner::Pass::EndOfFrame);      // 9
  ProcessDestroys();
  m_scenes->ProcessEndOfFrame();
  // Comes last, when this frame's batches are over and both deferred destroys and scene changes
  // have added their dead.
  FreeGraveyard();
  m_inFrame = false;
}

int Engine::AddStage(Stage stage, std::string name, std::function<void()> fn) {
  const int id = m_nextStageId++;
  m_stages.push_back(std::make_unique<StageEntry>(StageEntry{id, stage, std::move(name), std::move(fn)}));
  return id;
}

// Only marks the entry; the next RunStages erases it. A stage can therefore remove itself without
// destroying the function that is running.
void Engine::RemoveStage(int id) {
  for (const auto& s : m_stages)
    if (s->id == id) s->removed = true;
}

void Engine::RunStages(Stage stage) {
  std::erase_if(m_stages, [](const auto& s) { return s->removed; });
  // The size is read again each round, so a stage of the same kind added by a running one still
  // runs in this pass. The entry lives on the heap, so the reference survives growth of the
  // vector.
  for (std::size_t i = 0; i < m_stages.size(); ++i) {
    StageEntry& s = *m_stages[i];
    if (s.stage != stage || s.removed) continue;
    try {
      s.fn();
    } catch (...) {
      const std::string what = "stage '" + s.name + "'";
      LogException(nullptr, what.c_str(), std::current_exception());
    }
  }
}

void Engine::StartPass() {
  while (!m_startQueue.empty()) {
    // Components queued by these Start calls get theirs in the next round of this same pass.
    m_startBatch.swap(m_startQueue);
    // Order holds within one round only: a component queued by a Start call waits for the next
    // round, even if its execution order is lower than that of components still to come here.
    std::stable_sort(m_startBatch.begin(), m_startBatch.end(), RunsBefore);
    for (Component* c : m_startBatch) {
      // Cleared before the checks, so a component skipped here for being disabled can be queued
      // again by EnableComponent. Left set, it would never get Start.
      c->m_startQueued = false;
      if (c->m_destroyed || c->m_dying || c->m_started || !c->m_enableCalled) continue;   // disabled: re-queued on enable
      // Set before the call, so a Start that switches its own component off and on does not queue
      // it a second time. It also means a component joins each hook list only once.
      c->m_started = true;
      if (c->m_hooks & HOOK_START) CallHook(*c, &Component::Start, "Start");
      if (c->m_destroyed) continue;
      if (c->m_hooks & HOOK_FIXED_UPDATE) m_fixedUpdate.pending.push_back(c);
      if (c->m_hooks & HOOK_UPDATE) m_update.pending.push_back(c);
      if (c->m_hooks & HOOK_LATE_UPDATE) m_lateUpdate.pending.push_back(c);
    }
    m_startBatch.clear();
  }
}

// Keeps items sorted without sorting the whole list again: the new part is sorted alone, then
// appended, and merged only if needed.
void Engine::MergePending(HookList& list) {
  if (list.pending.empty()) return;
  std::stable_sort(list.pending.begin(), list.pending.end(), RunsBefore);
  const std::size_t mid = list.items.size();
  // With equal orders, items 1, 4 and pending 6, 8 are already right after the append, as 4 runs
  // before 6. A pending component of order -10 has to move forward, so the merge runs.
  const bool inOrder = mid == 0 || RunsBefore(list.items.back(), list.pending.front());
  list.items.insert(list.items.end(), list.pending.begin(), list.pending.end());
  list.pending.clear();
  if (!inOrder)
    std::inplace_merge(list.items.begin(), list.items.begin() + static_cast<std::ptrdiff_t>(mid), list.items.end(),
                       RunsBefore);
}

void Engine::Dispatch(HookList& list, void (Component::*hook)(), const char* what) {
  MergePending(list);
  // Components started during this batch wait in `pending`, so the list does not change under the loop;
  // destroyed ones stay in memory until the end of the frame and read as not enabled.
  const std::size_t n = list.items.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list.items[i];
    // This one flag covers disabled components, inactive objects and destroyed components, because
    // each of those paths clears it.
    if (!c->m_enableCalled) continue;
    try {
      (c->*hook)();
    } catch (...) {
      LogException(c, what, std::current_exception());
    }
  }
}

// ---------------------------------------------------------------------------------------------------------
// Objects and components

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
  return NewObject(std::move(name), parent, nullptr, false);
}

SceneObject& Engine::CreateObjectAsleep(std::string name, SceneObject* parent, Scene* scene) {
  return NewObject(std::move(name), parent, scene, true);
}

SceneObject& Engine::NewObject(std::string name, SceneObject* parent, Scene* scene, bool asleep) {
  auto owned = std::make_unique<SceneObject>(SceneObject::Key{}, *this, std::move(name));
  SceneObject& o = *owned;
  o.m_handle = m_handles.Allocate();
  o.m_instanceId = m_nextInstanceId++;
  o.m_asleep = asleep;
  // Remembers the object's slot in m_objects, so destruction can take it out without a search.
  // Whatever moves an object within that vector must update it.
  o.m_storeIndex = m_objects.size();
  m_objects.push_back(std::move(owned));
  // A destroyed parent counts as none: the object becomes a root of the given scene, or of the
  // active one.
  if (parent != nullptr && !parent->m_destroyed) {
    o.m_transform.m_parent = &parent->m_transform;
    o.m_transform.m_dirty = true;
    parent->m_transform.m_children.push_back(&o.m_transform);
    o.m_scene = parent->m_scene;
    o.m_activeInHierarchy = parent->m_activeInHierarchy;
  } else {
    Scene* s = scene != nullptr ? scene : &m_scenes->ActiveScene();
    o.m_scene = s;
    s->m_roots.push_back(&o);
  }
  return o;
}

int Engine::ExecutionOrder(std::type_index type) const {
  const auto it = m_executionOrder.find(type);
  return it != m_executionOrder.end() ? it->second : 0;
}

void Engine::AttachComponent(SceneObject& o, std::unique_ptr<Component> component, HookMask hooks) {
  Component& c = *component;
  c.m_object = &o;
  c.m_handle = m_handles.Allocate();
  c.m_instanceId = m_nextInstanceId++;
  c.m_hooks = hooks;
  c.m_executionOrder = ExecutionOrder(std::type_index(typeid(c)));
  if (o.m_destroyed || o.m_dying) {
    Log::Error("AddComponent: '" + o.m_name + "' is being destroyed; " + SimpleTypeName(typeid(c)) + " not added");
    c.m_destroyed = true;
    m_handles.Release(c.m_handle);
    // Kept in the graveyard instead of being deleted, and marked destroyed above so that later
    // calls on it do nothing harmful to the lists.
    m_deadComponents.push_back(std::move(component));   // the caller's reference stays valid this frame
    return;
  }
  o.m_components.push_back(std::move(component));
  // On an awake, active object, Awake and OnEnable have run by the time this returns. Otherwise
  // they wait for WakeTrees or ActivateTree.
  if (!o.m_asleep && o.m_activeInHierarchy) WakeOne(c);
}

void Engine::CallHook(Component& c, void (Component::*hook)(), const char* what) {
  try {
    (c.*hook)();
  } catch (...) {
    LogException(&c, what, std::current_exception());
  }
}

void Engine::WakeOne(Component& c) {
  // Set before Awake runs, so a wake or activation triggered from inside it does not call Awake
  // again.
  c.m_awoken = true;
  CallHook(c, &Component::Awake, "Awake");
  // Awake may have destroyed the component or switched its object off, and then OnEnable must not
  // follow. Awake may also have toggled the component itself, hence the m_enableCalled test below.
  if (c.m_destroyed || c.m_dying || !c.m_object->m_activeInHierarchy) return;
  if (c.m_enabled && !c.m_enableCalled) EnableComponent(c);
}

void Engine::EnableComponent(Component& c) {
  c.m_enableCalled = true;
  // m_startQueued keeps a component that is switched off and on before the next Start pass from
  // entering the queue twice.
  if (!c.m_started && !c.m_startQueued) {
    if (c.m_hooks & HOOK_ALL) {
      c.m_startQueued = true;
      m_startQueue.push_back(&c);
    } else {
      c.m_started = true;   // nothing per frame: no need to wait for a Start pass
    }
  }
  CallHook(c, &Component::OnEnable, "OnEnable");
}

void Engine::DisableComponent(Component& c) {
  // Cleared before the hook, so a component switched off in the middle of a batch gets no further
  // calls from it.
  c.m_enableCalled = false;
  CallHook(c, &Component::OnDisable, "OnDisable");
}

void Engine::WakeTree(SceneObject& root) { WakeTrees({&root}); }

void Engine::WakeTrees(const std::vector<SceneObject*>& roots) {
  std::vector<SceneObject*> objects;
  for (SceneObject* r : roots)
    if (r != nullptr && !r->m_destroyed) CollectTree(*r, objects);
  // All roots are gathered before the first Awake, so execution order holds across them: a
  // component of order 0 under the second root wakes before one of order 10 under the first.
  std::vector<Component*> batch;
  for (SceneObject* o : objects) {
    // Cleared on inactive objects too; ActivateTree skips sleeping objects, so their components
    // would otherwise miss their first activation.
    o->m_asleep = false;
    if (!o->m_activeInHierarchy || o->m_dying) continue;
    for (const auto& c : o->m_components)
      if (!c->m_awoken && !c->m_destroyed) batch.push_back(c.get());
  }
  WakeBatch(batch);
}

void Engine::WakeBatch(std::vector<Component*>& batch) {
  std::stable_sort(batch.begin(), batch.end(), RunsBefore);
  for (Component* c : batch) {
    // Checked again because an earlier Awake of this batch may have destroyed, deactivated or
    // already woken this component.
    if (c->m_awoken || c->m_destroyed || c->m_dying || !c->m_object->m_activeInHierarchy) continue;
    WakeOne(*c);
  }
}

void Engine::SetObjectActive(SceneObject& o, bool active) {
  if (o.m_destroyed || o.m_activeSelf == active) return;
  o.m_activeSelf = active;
  RefreshActiveInHierarchy(o);
}

void Engine::RefreshActiveInHierarchy(SceneObject& o) {
  const SceneObject* parent = o.Parent();
  // Switching on a child under an inactive parent changes only m_activeSelf, and the method
  // returns below. MarkTree reads that switch when the parent is activated.
  const bool should = o.m_activeSelf && (parent == nullptr || parent->m_activeInHierarchy);
  if (should == o.m_activeInHierarchy) return;
  if (should) ActivateTree(o);
  else DeactivateTree(o);
}

void Engine::MarkTree(SceneObject& root, bool active, std::vector<SceneObject*>& changed) {
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->m_activeInHierarchy = active;
    changed.push_back(o);
    Transform& t = o->m_transform;
    for (std::size_t i = t.ChildCount(); i-- > 0;) {   // reversed onto the stack: visited in child order
      SceneObject& child = t.Child(i).Object();
      // Switching on reaches the children switched on themselves; switching off reaches every active one.
      if (child.m_activeInHierarchy != active && (child.m_activeSelf || !active)) stack.push_back(&child);
    }
  }
}

void Engine::ActivateTree(SceneObject& root) {
  std::vector<SceneObject*> changed;
  // The flags of the whole tree change before any hook runs, so the first OnEnable already sees
  // its descendants as active.
  MarkTree(root, true, changed);
  for (SceneObject* o : changed) {
    if (o->m_asleep || o->m_dying || o->m_destroyed) continue;
    for (Component* c : Snapshot(*o)) {
      if (!o->m_activeInHierarchy) break;   // switched off again by one of its components
      if (c->m_destroyed || c->m_dying) continue;
      if (!c->m_awoken) WakeOne(*c);
      else if (c->m_enabled && !c->m_enableCalled) EnableComponent(*c);
    }
  }
}

void Engine::DeactivateTree(SceneObject& root) {
  std::vector<SceneObject*> changed;
  MarkTree(root, false, changed);
  for (SceneObject* o : changed) {
    if (o->m_asleep || o->m_destroyed) continue;
    for (Component* c : Snapshot(*o)) {
      if (o->m_activeInHierarchy) break;    // switched on again meanwhile
      if (c->m_destroyed) continue;
      // Routines stop even when the component itself is disabled, since the check does not depend
      // on m_enableCalled.
      if (c->m_routineCount > 0) m_routines.StopAll(*c);
      if (c->m_enableCalled) DisableComponent(*c);
    }
  }
}

void Engine::SetComponentEnabled(Component& c, bool enabled) {
  if (c.m_enabled == enabled) return;
  // Stored even when no hook can run yet; WakeOne and ActivateTree read it later to decide on
  // OnEnable.
  c.m_enabled = enabled;
  if (!c.m_awoken || c.m_destroyed || c.m_dying) return;
  const SceneObject& o = *c.m_object;
  if (o.m_asleep || !o.m_activeInHierarchy) return;
  if (enabled && !c.m_enableCalled) EnableComponent(c);
  else if (!enabled && c.m_enableCalled) DisableComponent(c);
}

// ---------------------------------------------------------------------------------------------------------
// Destruction

void Engine::RequestDestroy(SceneObject* object, Component* component, double delaySeconds) {
  bool* requested = nullptr;
  Handle target;
  if (object != nullptr) {
    if (object->m_destroyed || object->m_dying) return;
    requested = &object->m_destroyRequested;
    target = object->m_handle;
  } else if (component != nullptr) {
    if (component->m_destroyed || component->m_dying) return;
    requested = &component->m_destroyRequested;
    target = component->m_handle;
  } else {
    return;
  }
  // Without a delay the request is due at the next pass whatever the clock says. A delay of 0.5
  // asked at frame time 12.0 is due at 12.5.
  const double due = delaySeconds > 0.0 ? m_clock.frameTime() + delaySeconds : -std::numeric_limits<double>::infinity();
  if (*requested) {
    for (DestroyRequest& r : m_destroys)
      if (r.target == target) {
        // A target has one entry at most: a 5 second request followed by an immediate one becomes
        // due this frame, but keeps its first place in the order.
        r.due = std::min(r.due, due);   // the earlier request wins
        return;
      }
    return;
  }
  *requested = true;
  m_destroys.push_back(DestroyRequest{target, object, component, due, m_destroySeq++});
}

void Engine::ProcessDestroys() {
  // Delays are given in float seconds (0.1f is 0.1000000015) and time is summed from frame deltas: a
  // microsecond of slack makes "0.1 s later" the frame it reads as, and is far below any frame length.
  const double now = m_clock.frameTime() + 1e-6;
  // Requests made by the OnDestroy calls below join this pass, in request order.
  for (std::size_t i = 0; i < m_destroys.size(); ++i) {
    // Copied, because hooks run below may add requests and reallocate the vector.
    const DestroyRequest r = m_destroys[i];
    if (r.target.IsNull() || r.due > now) continue;
    m_destroys[i].target = {};
    // The pointers in the request may refer to freed memory by now, so the handle has to be
    // checked before either is followed.
    if (!m_handles.Contains(r.target)) continue;   // went with its parent, or DestroyNow
    if (r.object != nullptr) DestroyObjectNow(*r.object);
    else DestroyComponentNow(*r.component);
  }
  m_destroys.erase(std::remove_if(m_destroys.begin(), m_destroys.end(),
                                  [](const DestroyRequest& r) { return r.target.IsNull(); }),
                   m_destroys.end());
}

void Engine::DestroyObjectNow(SceneObject& root) {
  if (root.m_destroyed || root.m_dying) return;
  std::vector<SceneObject*> tree;
  CollectTree(root, tree);
  for (SceneObject* o : tree) {
    // Marked across the whole tree before any hook, so a hook that destroys part of the tree again
    // returns at once, and AttachComponent refuses new components.
    o->m_dying = true;
    o->m_destroyRequested = true;
  }
  // Every OnDisable of the tree first, then every OnDestroy, parents before children.
  for (SceneObject* o : tree) {
    if (o->m_asleep) continue;
    for (Component* c : Snapshot(*o)) {
      if (c->m_destroyed) continue;
      if (c->m_routineCount > 0) m_routines.StopAll(*c);
      if (c->m_enableCalled) DisableComponent(*c);
    }
  }
  for (SceneObject* o : tree) {
    for (Component* c : Snapshot(*o)) {
      // A component already dying is in the middle of its own destruction, and this test keeps it
      // from getting OnDestroy twice.
      if (c->m_destroyed || c->m_dying) continue;
      c->m_dying = true;
      if (c->m_awoken) CallHook(*c, &Component::OnDestroy, "OnDestroy");
    }
  }
  root.m_transform.DetachFromParent();
  for (SceneObject* o : tree) {
    for (const auto& c : o->m_components) {
      // OnDisable or OnDestroy may have started routines after the first stop, so they are stopped
      // again before the component is marked destroyed.
      if (c->m_routineCount > 0) m_routines.StopAll(*c);
      c->m_enableCalled = false;
      c->m_destroyed = true;
      m_handles.Release(c->m_handle);
    }
    o->m_destroyed = true;
    m_handles.Release(o->m_handle);
    const std::size_t at = o->m_storeIndex;
    // Removal fills the gap with the last object. With five objects and slot 1 leaving, the one in
    // slot 4 moves to slot 1, its index becomes 1, and four remain. The last slot needs no move.
    m_deadObjects.push_back(std::move(m_objects[at]));
    if (at + 1 != m_objects.size()) {
      m_objects[at] = std::move(m_objects.back());
      m_objects[at]->m_storeIndex = at;
    }
    m_objects.pop_back();
  }
}

void Engine::DestroyComponentNow(Component& c) {
  if (c.m_destroyed || c.m_dying) return;
  SceneObject& o = *c.m_object;
  if (o.m_dying || o.m_destroyed) return;   // the object's destruction takes it
  c.m_dying = true;
  c.m_destroyRequested = true;
  if (c.m_routineCount > 0) m_routines.StopAll(c);
  if (c.m_enableCalled) DisableComponent(c);
  if (c.m_awoken) CallHook(c, &Component::OnDestroy, "OnDestroy");
  if (c.m_routineCount > 0) m_routines.StopAll(c);
  c.m_enableCalled = false;
  c.m_destroyed = true;
  m_handles.Release(c.m_handle);
  // Searched only after the hooks have run, since they may have added or removed components and
  // shifted positions.
  auto& list = o.m_components;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &c) {
      m_deadComponents.push_back(std::move(*it));
      list.erase(it);
      break;
    }
}

void Engine::FreeGraveyard() {
  // Destructors may destroy further components or objects, so this repeats until both graveyards
  // stay empty.
  while (!m_deadComponents.empty() || !m_deadObjects.empty()) {
    const auto dead = [](const Component* c) { return c->m_destroyed; };
    // The test reads m_destroyed, so the lists have to be purged while the components still exist.
    // Removal keeps the remaining order, which MergePending relies on.
    for (HookList* list : {&m_fixedUpdate, &m_update, &m_lateUpdate}) {
      std::erase_if(list->items, dead);
      std::erase_if(list->pending, dead);
    }
    std::erase_if(m_startQueue, dead);
    // Loose components first: their destructors may still look at their (dying) object.
    std::vector<std::unique_ptr<Component>> components;
    // Swapped into a local vector first: a destructor that adds to the graveyard then changes the
    // member, not the vector being cleared.
    components.swap(m_deadComponents);
    components.clear();
    std::vector<std::unique_ptr<SceneObject>> objects;
    objects.swap(m_deadObjects);
    objects.clear();
  }
}

// ---------------------------------------------------------------------------------------------------------
// Application events and guards

namespace {

// Every woken component of every active object, taken before any call so a handler that
// destroys or activates objects changes nothing about who hears this one.
std::vector<Component*> AwakeComponentsOfActiveObjects(SceneManager& scenes) {
  std::vector<Component*> targets;
  scenes.ForEachActiveObject([&](SceneObject& o) {
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
      Component& c = o.ComponentAt(i);
      if (c.IsAwake() && !c.IsDestroyed()) targets.push_back(&c);
    }
    return false;
  });
  return targets;
}

}  // namespace

void Engine::SendAppPause(bool paused) { SendAppEvent(&Component::OnAppPause, "OnAppPause", paused); }

void Engine::SendAppFocus(bool focused) { SendAppEvent(&Component::OnAppFocus, "OnAppFocus", focused); }

// Disabled components get the event too, since the list asks only for awake ones, unlike Dispatch.
// Those destroyed by an earlier handler are skipped.
void Engine::SendAppEvent(void (Component::*hook)(bool), const char* hookName, bool value) {
  for (Component* c : AwakeComponentsOfActiveObjects(*m_scenes)) {
    if (c->m_destroyed) continue;
    try {
      (c->*hook)(value);
    } catch (...) {
      LogException(c, hookName, std::current_exception());
    }
  }
}

void Engine::Guard(Component* context, const char* what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (...) {
    LogException(context, what, std::current_exception());
  }
}

void Engine::LogException(Component* context, const char* what, const std::exception_ptr& error) {
  std::string message;
  try {
    // Rethrowing is how the stored exception's type is recovered, so a std::exception can give its
    // text.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "an exception that is not a std::exception";
  }
  std::string line = what;
  if (context != nullptr)
    line += " of " + SimpleTypeName(typeid(*context)) + " on '" + context->Object().Name() + "'";
  // A failing hook reads like "Update of Mover on 'Gate' threw: bad index; the frame goes on"; a
  // stage has no context and gives only its name.
  Log::Error(line + " threw: " + message + "; the frame goes on");
}

}  // namespace engine
