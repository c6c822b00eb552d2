/*
 * Searches a transform tree by recursion and stops at the first match, so a match deep under an
 * early child beats a later direct child.
 */
#include "enemies/bosses/find_child.h"

#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"

namespace game {

engine::Transform* FindChild(engine::Transform& root, std::string_view name) {
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    engine::Transform& child = root.Child(i);
    if (child.Object().Name() == name) return &child;
    if (engine::Transform* below = FindChild(child, name)) return below;
  }
  return nullptr;
}

}  // namespace game
