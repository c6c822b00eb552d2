/*
 * Hands creation, activation, component attachment and destruction to the Engine, and works out
 * layers, persistence and name lookups here by walking the Transform child lists. The tree lives
 * in those lists, while an object without a parent is held in its scene's root list instead. Code
 * that moves a tree must keep the root lists and each object's scene pointer in step.
 */
#include "engine/core/scene/scene_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene.h"
#include "engine/core/settings/project_settings.h"

namespace engine {

SceneObject::SceneObject(Key, Engine& engine, std::string name)
    : m_engine(&engine), m_name(std::move(name)), m_transform(*this) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
  return Engine::Current().CreateObject(std::move(name), parent);
}

void SceneObject::SetActive(bool active) { m_engine->SetObjectActive(*this, active); }

bool SceneObject::CompareTag(std::string_view tag) const {
  CheckTag(tag);
  return m_tag == tag;
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("SetLayer: layer " + std::to_string(layer) + " is outside 0..31; layer kept", this);
    return;
  }
  m_layer = layer;
}

void SceneObject::SetLayerRecursively(int layer, bool includeInactive) {
  if (layer < 0 || layer > 31) {
    SetLayer(layer);   // logs once
    return;
  }
  SetLayer(layer);
  // The test reads the child's own flag, not its hierarchy state, so a call on an object below an
  // inactive ancestor still reaches children that are switched on themselves.
  for (Transform* child : m_transform.m_children)
    if (includeInactive || child->m_object->m_activeSelf) child->m_object->SetLayerRecursively(layer, includeInactive);
}

bool SceneObject::IsPersistent() const { return m_scene != nullptr && m_scene->IsPersistentScene(); }

void SceneObject::MarkPersistent() {
  SceneObject& root = m_transform.Root().Object();
  if (&root != this)
    Log::Warning("MarkPersistent: '" + m_name + "' is not a root; its root '" + root.m_name +
                     "' is kept across scene loads with its whole tree",
                 this);
  if (root.IsPersistent()) return;
  Scene& persistent = m_engine->Scenes().PersistentScene();
  // Must come before the loop below: a root has no parent, so the detach finds the list to leave
  // through the scene pointer. With that pointer already changed, the old scene would keep listing
  // this root.
  root.m_transform.DetachFromParent();
  persistent.m_roots.push_back(&root);
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->m_scene = &persistent;
    for (Transform* c : o->m_transform.m_children) stack.push_back(c->m_object);
  }
}

SceneObject* SceneObject::Parent() const {
  return m_transform.m_parent != nullptr ? m_transform.m_parent->m_object : nullptr;
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component, HookMask hooks) {
  // Taken first, because the move leaves the pointer empty. The component must not be null.
  Component& c = *component;
  m_engine->AttachComponent(*this, std::move(component), hooks);
  return c;
}

// Resolves one name per pass: Art/Body looks for Art, then for Body among Art's children. The
// first child with a matching name is taken without going back, so a second child named Art is not
// searched. An empty path returns nullptr, not this object.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (Transform* c : at->m_transform.m_children)
      if (c->m_object->m_name == step) {
        next = c->m_object;
        break;
      }
    if (next == nullptr) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
  for (Transform* c : m_transform.m_children) {
    if (c->m_object->m_name == name) return c->m_object;
    if (SceneObject* found = c->m_object->FindDescendant(name)) return found;
  }
  return nullptr;
}

// These functions go through the current Engine, whereas SetActive uses the Engine stored in the
// object.
void Destroy(SceneObject* object) {
  if (object != nullptr) Engine::Current().RequestDestroy(object, nullptr, 0.0);
}

void Destroy(Component* component) {
  if (component != nullptr) Engine::Current().RequestDestroy(nullptr, component, 0.0);
}

void Destroy(SceneObject* object, float seconds) {
  if (object != nullptr) Engine::Current().RequestDestroy(object, nullptr, seconds);
}

void Destroy(Component* component, float seconds) {
  if (component != nullptr) Engine::Current().RequestDestroy(nullptr, component, seconds);
}

void DestroyNow(SceneObject* object) {
  if (object != nullptr) Engine::Current().DestroyObjectNow(*object);
}

void DestroyNow(Component* component) {
  if (component != nullptr) Engine::Current().DestroyComponentNow(*component);
}

}  // namespace engine
