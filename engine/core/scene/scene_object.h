#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/handle.h"
#include "engine/core/scene/transform.h"

namespace engine {

class Scene;

/// A named thing in a scene: a Transform, an ordered list of components, an active flag, a layer and a tag.
/// Objects are made by the Engine (SceneObject::Create, Engine::CreateObject, Instantiate, scene loads) and
/// destroyed through Destroy/DestroyNow; never construct or delete one yourself.
class SceneObject {
  struct Key {};   // only the Engine constructs objects

public:
  SceneObject(Key, Engine& engine, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  /// A new empty object, awake and active: under `parent` when given (in the parent's scene), else a root
  /// of the active scene of the current Engine.
  static SceneObject& Create(std::string name, SceneObject* parent = nullptr);

  // --- name, flags ---
  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

  /// Own active flag.
  bool ActiveSelf() const { return m_activeSelf; }
  /// Active and every ancestor active: only then do its components run, hear messages and keep routines.
  bool IsActiveInHierarchy() const { return m_activeInHierarchy; }
  /// Changes the own flag; objects that become active in the hierarchy wake (first time) and enable their
  /// components, objects that become inactive disable them and stop their routines.
  void SetActive(bool active);

  /// Physics layer, 0..31 (out-of-range values are logged and ignored).
  int Layer() const { return m_layer; }
  void SetLayer(int layer);
  /// Sets the layer of this object and its descendants; inactive descendants (and what is below them)
  /// are skipped unless `includeInactive`. This object is always set.
  void SetLayerRecursively(int layer, bool includeInactive = true);

  const std::string& Tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  /// Whether this object carries `tag`. A tag the project does not declare is warned about once.
  bool CompareTag(std::string_view tag) const;

  // --- identity ---
  /// Unique per Engine (shared numbering with components); the stable hash code in log lines.
  int InstanceId() const { return m_instanceId; }
  Handle GetHandle() const { return m_handle; }
  /// The scene it belongs to (the persistent scene once marked persistent).
  Scene* GetScene() const { return m_scene; }
  bool IsPersistent() const;
  /// Keeps this object's whole tree across scene loads. Called on a child, it marks the child's root and
  /// logs a warning saying so.
  void MarkPersistent();
  /// True once destruction has taken effect.
  bool IsDestroyed() const { return m_destroyed; }
  bool IsDestroyRequested() const { return m_destroyRequested; }
  /// Built by a loader or Instantiate but not yet woken (see Engine::CreateObjectAsleep).
  bool IsAsleep() const { return m_asleep; }

  Transform& GetTransform() { return m_transform; }
  const Transform& GetTransform() const { return m_transform; }
  /// The parent object, or nullptr for a scene root.
  SceneObject* Parent() const;

  // --- components ---
  /// Adds a T. On an awake object active in the hierarchy, its Awake and (when enabled) OnEnable run
  /// inside this call; Start comes in the next Start pass.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component), HookMaskOf<T>());
    return ref;
  }
  /// The non-template form of AddComponent, for factories that create components by registered name.
  /// `hooks` is HookMaskOf<T>() of the concrete class (HOOK_ALL when unknown).
  Component& AttachComponent(std::unique_ptr<Component> component, HookMask hooks = HOOK_ALL);

  std::size_t ComponentCount() const { return m_components.size(); }
  Component& ComponentAt(std::size_t i) const { return *m_components[i]; }

  /// First component, in the order they were added, that is a T (a class, base class or interface).
  template <class T>
  T* GetComponent() const {
    for (const auto& c : m_components)
      if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// First component whose run-time class is exactly T.
  template <class T>
  T* GetComponentExact() const {
    for (const auto& c : m_components)
      if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
    return nullptr;
  }
  /// Every T of this object, in order, appended to `out`.
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : m_components)
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  /// First T on this object or its descendants, depth first in child order; objects inactive in the
  /// hierarchy (and so everything below them) are skipped unless `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (std::size_t i = 0; i < m_transform.ChildCount(); ++i)
      if (T* t = m_transform.Child(i).Object().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    GetComponents(out);
    for (std::size_t i = 0; i < m_transform.ChildCount(); ++i)
      m_transform.Child(i).Object().template GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  /// First T on this object or its ancestors, nearest first; inactive objects skipped unless asked.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const SceneObject* o = this; o != nullptr; o = o->Parent())
      if (includeInactive || o->m_activeInHierarchy)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const {
    for (const SceneObject* o = this; o != nullptr; o = o->Parent())
      if (includeInactive || o->m_activeInHierarchy) o->GetComponents(out);
  }

  // --- lookups ---
  /// Child by a '/'-separated path of names ("Art/Body"), each step among direct children; nullptr when
  /// any step is missing. Inactive children are found too.
  SceneObject* FindChild(std::string_view path) const;
  /// Depth-first search of the descendants by exact name, in child order, each child tested before its
  /// subtree. Inactive ones are found too.
  SceneObject* FindDescendant(std::string_view name) const;

private:
  friend class Engine;
  friend class Component;
  friend class Transform;
  friend class SceneManager;

  Engine* m_engine;
  std::string m_name;
  std::string m_tag = "Untagged";
  Transform m_transform;
  std::vector<std::unique_ptr<Component>> m_components;
  Scene* m_scene = nullptr;
  Handle m_handle;
  int m_instanceId = 0;
  int m_layer = 0;
  std::size_t m_storeIndex = 0;      // slot in the Engine's object store
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  bool m_asleep = false;
  bool m_destroyRequested = false;
  bool m_dying = false;              // its destruction's calls are running
  bool m_destroyed = false;
};

/// Destroys `object` (its whole tree) or `component` at the end of the frame; until then it keeps running
/// and reads as alive. A second request does nothing. Null does nothing.
void Destroy(SceneObject* object);
void Destroy(Component* component);
inline void Destroy(SceneObject& object) { Destroy(&object); }
inline void Destroy(Component& component) { Destroy(&component); }
/// Destroys at the end of the first frame whose scaled engine time has passed `seconds` from now. An
/// earlier request for the same target wins over a later one.
void Destroy(SceneObject* object, float seconds);
void Destroy(Component* component, float seconds);
inline void Destroy(SceneObject& object, float seconds) { Destroy(&object, seconds); }
inline void Destroy(Component& component, float seconds) { Destroy(&component, seconds); }
/// Destroys at once: OnDisable and OnDestroy run inside the call, and Refs read null on return.
void DestroyNow(SceneObject* object);
void DestroyNow(Component* component);
inline void DestroyNow(SceneObject& object) { DestroyNow(&object); }
inline void DestroyNow(Component& component) { DestroyNow(&component); }

template <class T>
T* Component::GetComponent() const {
  return m_object->GetComponent<T>();
}

}  // namespace engine
