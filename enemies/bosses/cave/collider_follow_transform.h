#pragma once

#include <string>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class BoxCollider;
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

/// Keeps its object's box collider on a bone of the art, so an area of the root follows a limb as the
/// clips move it. Without the bone or a box collider it leaves the collider alone.
class ColliderFollowTransform final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;
  void Update() override;

  std::string transformName;
  engine::Ref<engine::SceneObject> boneTransform;
  engine::Ref<engine::BoxCollider> boxCollider;
};

}  // namespace game
