/*
 * Looks up a named bone once at the start and then moves the box collider's centre to it every
 * frame. A bone that goes away later stops the updates and leaves the centre where it was.
 */
#include "enemies/bosses/cave/collider_follow_transform.h"

#include "enemies/bosses/find_child.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/box_collider.h"

namespace game {

void ColliderFollowTransform::Fields(engine::FieldSink& f) { f.Add("transformName", transformName); }

void ColliderFollowTransform::Start() {
  engine::Transform* bone = FindChild(GetTransform(), transformName);
  boneTransform = engine::Ref<engine::SceneObject>(bone != nullptr ? &bone->Object() : nullptr);
  boxCollider = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
}

void ColliderFollowTransform::Update() {
  engine::SceneObject* bone = boneTransform.Get();
  engine::BoxCollider* box = boxCollider.Get();
  if (bone == nullptr || box == nullptr) return;
  // The centre is an offset from this object: root at x = 10 and bone at x = 12 give 2.
  box->SetCenter(bone->GetTransform().Position() - GetTransform().Position());
}

}  // namespace game
