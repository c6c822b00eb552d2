#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

/// At its first frame moves its object under reparentToParentOf's parent, or, without one, a level up;
/// a root object without a target removes only the component.
class Reparent final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;

  engine::Ref<engine::SceneObject> reparentToParentOf;
};

/// At its first frame leaves its parent (a level up, unturned) and from then on follows it in x and y,
/// keeping its own z; a root object removes only the component.
class ReparentAndFollow final : public engine::Component {
public:
  void Start() override;
  void LateUpdate() override;

private:
  engine::Ref<engine::SceneObject> m_followTarget;
};

}  // namespace game
