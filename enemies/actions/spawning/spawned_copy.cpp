/*
 * Makes a copy of a template, then parents, places and switches it on, in that order.
 */
#include "enemies/actions/spawning/spawned_copy.h"

#include "engine/core/data/instantiate.h"
#include "engine/core/scene/transform.h"

namespace game {

engine::SceneObject* SpawnCopy(const engine::SceneObject& templ, engine::Transform* parent, engine::Vec3 position,
                               bool unitScale) {
  engine::SceneObject* copy = engine::Instantiate(&templ, position, engine::Quat::Identity());
  if (copy == nullptr) return nullptr;
  engine::Transform& t = copy->GetTransform();
  // Parenting comes first because the local rotation and scale set next are measured from the new
  // parent.
  t.SetParent(parent, true);
  t.SetLocalRotation(engine::Quat::Identity());
  if (unitScale) t.SetLocalScale(engine::Vec3::One());
  t.SetPosition(position);
  if (!copy->ActiveSelf()) copy->SetActive(true);
  return copy;
}

}  // namespace game
