#pragma once

#include "core/doodads/interactive_doodad.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Animator;
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

/// A sign whose content (a panel with its message) shows on one use and hides on the next, or when the
/// hero walks away. A placement's SceneObjectTemplateParameter gives the sign its own content.
class SignPost final : public InteractiveDoodad {
public:
  void Fields(engine::FieldSink& f);
  /// The interactive set-up, the content made once under its placement, then hidden.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  void OnTriggerExit(engine::Collider& other) override;

  void Show();
  void Hide();
  void PlaySfx();
  /// The content's animator, or null.
  engine::Animator* contentAnimator() const;

  engine::Ref<engine::SceneObject> m_contentTemplate;
  engine::Ref<engine::SceneObject> m_contentPlacement;  // own object when null
  engine::Ref<engine::SceneObject> contentInstance;
  engine::AudioClip m_activateSfx;
  bool isShowing = false;

protected:
  void OnInteract() override;

private:
  void SetShowing(bool showing);
};

}  // namespace game
