#pragma once

#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/ref.h"
#include "objects/logic/fsm_doodad.h"
#include "world/contracts/i_ghost.h"

namespace engine {
class SceneObject;
}

namespace game {

/// The story's ghost: hidden until a story action shows it, then fading in over m_timeToAppear and out
/// over a second. It fades on engine time, so it goes on while the game is paused for a cutscene. Its
/// placement's machine (idle until the story gives it more) is the FsmDoodad's.
class Ghost final : public FsmDoodad, public IGhost {
public:
  static constexpr float TIME_TO_DISAPPEAR = 1.0f;  // engine seconds

  void Fields(engine::FieldSink& f);
  /// Makes the ghost's art, invisible and inactive.
  void Awake() override;
  /// The fade step, after every other update of the frame.
  void LateUpdate() override;

  void ShowGhost(std::function<void()> callback) override;
  void HideGhost() override;
  /// Turns the art parent's x scale so the ghost looks toward the hero.
  void FaceQuib() override;
  void ShowDisappearFx();
  /// Calls the kept callback, if any.
  void DispatchCallback();

  bool showing() const { return m_showing; }
  bool hiding() const { return m_hiding; }

  float m_timeToAppear = 10.0f;  // engine seconds
  engine::Ref<OvAnim> m_ghostAnimationTemplate;
  engine::Ref<engine::SceneObject> m_artScaleParent;  // own object when null
  engine::Ref<OvAnim> m_disappearFxTemplate;
  engine::AudioClip m_disappearSFX;
  engine::Ref<OvAnim> ghostAnimation;

private:
  void SetAlpha(float alpha);

  std::function<void()> m_callback;
  float m_elapsedTime = 0.0f;
  bool m_showing = false;
  bool m_hiding = false;
};

}  // namespace game
