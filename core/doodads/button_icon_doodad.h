#pragma once

#include "core/doodads/doodad.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace game {

/// A level object that only shows the action-button prompt while the hero stands inside its collider.
/// It needs no placement: it initialises itself at its first frame. It never becomes the button's target.
class ButtonIconDoodad : public Doodad {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;
  /// Base; makes the prompt once, keeping the template's own scale.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void DoUpdate() override;

  engine::Animator* buttonAnimator() const { return m_buttonAnimator.Get(); }

  engine::Ref<engine::Animator> m_buttonIconTemplate;
  engine::Ref<engine::SceneObject> m_buttonIconParent;  // own transform when null

protected:
  virtual void InRange();
  virtual void Idle();

private:
  engine::Ref<engine::Animator> m_buttonAnimator;
};

}  // namespace game
