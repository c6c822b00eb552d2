/*
 * Moves objects out from under their parents at Start. ReparentAndFollow also remembers the parent
 * it left and copies its x and y in LateUpdate, after the frame's updates have moved it.
 */
#include "world/scene/reparent.h"

#include "engine/core/math/quat.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void Reparent::Fields(engine::FieldSink& f) { f.Add("reparentToParentOf", reparentToParentOf); }

void Reparent::Start() {
  engine::Transform& t = GetTransform();
  if (engine::SceneObject* target = reparentToParentOf.Get()) {
    t.SetParent(target->GetTransform().Parent());
    return;
  }
  engine::Transform* parent = t.Parent();
  if (parent == nullptr) {
    engine::Destroy(*this);
    return;
  }
  t.SetParent(parent->Parent());
}

void ReparentAndFollow::Start() {
  engine::Transform& t = GetTransform();
  engine::Transform* parent = t.Parent();
  if (parent == nullptr) {
    engine::Destroy(*this);
    return;
  }
  // Keeps the old parent for LateUpdate, since after the move t.Parent() gives the grandparent.
  m_followTarget = engine::Ref<engine::SceneObject>(parent->Object());
  t.SetParent(parent->Parent());
  // Drops the turn that came from the old parent.
  t.SetRotation(engine::Quat::Identity());
}

void ReparentAndFollow::LateUpdate() {
  engine::SceneObject* target = m_followTarget.Get();
  // Once the leader is gone the object stays where it is.
  if (target == nullptr) return;
  engine::Transform& t = GetTransform();
  const engine::Vec3 leader = target->GetTransform().Position();
  t.SetPosition({leader.x, leader.y, t.Position().z});
}

}  // namespace game
