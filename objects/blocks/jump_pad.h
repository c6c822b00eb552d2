#pragma once

#include <string>

#include "core/doodads/quib_trigger_doodad.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class Anim;
class OvAnim;

/// A spring that throws the hero up, as high as his form allows: the first form highest, the second
/// lower, while the heaviest form only squashes it. It bounces again as soon as its jump clip ends while
/// he still stands on it (its template makes the trigger repeatable). Missing art, clip names or sound
/// are warned about; the bounce still happens.
class JumpPad final : public QuibTriggerDoodad {
public:
  /// The pad's squashed pose, played when the art has it.
  static constexpr const char* CRUSHED_CLIP = "JumpSpringSquashed";

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void InstantiateArt();
  void PlayIdleAnimation();
  void QueueIdleAnimation();
  void PlayJumpAnimation();
  void PlayCrushedAnimation();
  /// The sound, then the bounce unless the hero is already on his way up.
  void BounceQuib();
  void PlaySoundEffect();
  Anim* jumpAnim() const;

  engine::AudioClip m_jumpSfx;
  engine::Ref<OvAnim> m_jumpAnimTemplate;
  engine::Ref<engine::SceneObject> m_jumpAnimParent;
  std::string m_idleClipName = "idle";
  std::string m_jumpClipName = "jump";
  float m_pixelQuibJumpHeight = 8.0f;
  float m_agileQuibJumpHeight = 5.0f;

protected:
  void OnQuibTriggerEnter(engine::Collider& other) override;

private:
  /// The art, warning with `missingArt` when there is none.
  Anim* ArtOrWarn(const char* missingArt);

  engine::Ref<OvAnim> m_jumpAnim;
};

}  // namespace game
