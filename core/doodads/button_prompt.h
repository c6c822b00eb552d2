#pragma once

namespace engine {
class Animator;
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

/// Makes the button prompt of an interactive object: an instance of `promptTemplate` under `parent` (the
/// object's own transform `own` when null) at local zero. With `faceForward` its local scale becomes 1,
/// or (-1, 1, 1) when it would read mirrored under a mirrored object. Null without a template.
engine::Animator* CreateButtonPrompt(engine::Animator* promptTemplate, engine::SceneObject* parent,
                                     engine::Transform& own, bool faceForward);

/// True when `collider` exists and its bounds contain the hero's position (at z = 0).
bool HeroInside(const engine::Collider* collider);

}  // namespace game
