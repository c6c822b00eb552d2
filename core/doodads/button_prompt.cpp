/*
 * Helpers shared by the objects that show a button prompt: one builds the prompt instance, the
 * other tests whether the hero is within a collider's bounds.
 */
#include "core/doodads/button_prompt.h"

#include "core/contracts/i_quib.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"

namespace game {

engine::Animator* CreateButtonPrompt(engine::Animator* promptTemplate, engine::SceneObject* parent,
                                     engine::Transform& own, bool faceForward) {
  if (promptTemplate == nullptr) return nullptr;
  engine::Transform& under = parent != nullptr ? parent->GetTransform() : own;
  engine::SceneObject* prompt = engine::Instantiate(&promptTemplate->Object(), &under.Object());
  if (prompt == nullptr) return nullptr;
  engine::Transform& t = prompt->GetTransform();
  t.SetLocalPosition({0, 0, 0});
  if (faceForward) {
    t.SetLocalScale({1, 1, 1});
    // Read after the local scale became 1, so the sign comes from the parents alone: under a
    // parent of x scale -2, a local x of -1 gives +2.
    if (t.LossyScale().x < 0) t.SetLocalScale({-1, 1, 1});
  }
  return prompt->GetComponent<engine::Animator>();
}

bool HeroInside(const engine::Collider* collider) {
  const IQuib* quib = IQuib::instance();
  if (collider == nullptr || quib == nullptr) return false;
  engine::Vec3 hero = quib->quibTransform().Position();
  // The bounds are tested in three dimensions, so the hero's own depth must not decide the result.
  hero.z = 0;
  return collider->GetBounds().Contains(hero);
}

}  // namespace game
