#pragma once

#include "core/doodads/doodad.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace game {

/// A level object the hero uses with the action button: chests, sign posts, teleporters, talk triggers.
/// While the hero stands inside its collider it shows its button prompt and is the button's target;
/// Interact (from the hero's movement actions) plays "interact" and calls OnInteract. A non-repeatable
/// one is used once per activation. Clips: "idle", "inRange", "interact"; prompt boolean "interactable".
class InteractiveDoodad : public Doodad {
public:
  void Fields(engine::FieldSink& f);
  /// Base; makes the prompt once; usable again; "idle" at a random time so neighbours do not move in step.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void DoUpdate() override;

  /// Uses the object, unless it cannot be used now or the game is paused.
  void Interact();

  OvAnim* interactAnim() const { return m_interactAnim.Get(); }
  engine::Animator* buttonAnimator() const { return m_buttonAnimator.Get(); }

  engine::Ref<OvAnim> m_interactAnim;                 // the object's own animation
  engine::Ref<OvAnim> m_interactEffect;               // played on use
  engine::Ref<engine::Animator> m_buttonIconTemplate;
  engine::Ref<engine::SceneObject> m_buttonIconParent;  // own transform when null
  bool m_repeatable = false;
  bool canInteract = false;
  bool used = false;  // for subclasses

protected:
  /// The object was used. Base: nothing.
  virtual void OnInteract() {}
  virtual void InRange();
  virtual void Idle();

private:
  engine::Ref<engine::Animator> m_buttonAnimator;
};

}  // namespace game
