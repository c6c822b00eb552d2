#pragma once

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "framework/pools/poolable.h"

namespace game {

/// For plain objects: nothing to park.
template <class T>
class PocoObjectRetainer final : public ObjectRetainer<T> {
public:
  void Retain(T*) override {}
  void Release(T*) override {}
};

/// Parks pooled components under a parent (keeping their world pose, or at the parent's origin) and
/// un-parks them to the scene root when they are handed out again.
template <class T>
class EngineComponentRetainer final : public ObjectRetainer<T> {
public:
  explicit EngineComponentRetainer(engine::Transform& parent, bool moveRetainedObjectsToRetainerOrigin = false)
      : m_parent(&parent.Object()), m_moveRetainedObjectsToRetainerOrigin(moveRetainedObjectsToRetainerOrigin) {}

  void Retain(T* o) override {
    auto* component = dynamic_cast<engine::Component*>(o);
    engine::SceneObject* parentObject = m_parent.Get();
    if (component == nullptr || parentObject == nullptr) {
      return;
    }
    component->GetTransform().SetParent(&parentObject->GetTransform(), true);
    if (m_moveRetainedObjectsToRetainerOrigin) {
      component->GetTransform().SetLocalPosition(engine::Vec3{});
    }
  }
  void Release(T* o) override {
    if (auto* component = dynamic_cast<engine::Component*>(o)) {
      component->GetTransform().SetParent(nullptr, true);
    }
  }

private:
  engine::Ref<engine::SceneObject> m_parent;  // the transform dies with its object
  bool m_moveRetainedObjectsToRetainerOrigin;
};

}  // namespace game
