#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/core/scene/ref.h"
#include "presentation/anim/anim_backend.h"
#include "presentation/anim/ov_anim.h"

namespace engine::bone {
class BoneRig;
}

namespace game {

/// A bone animation (the hero's forms, the enemies): the facade over the bone rig on its own object.
/// `ClipCompleted` comes from a timer armed by Play(clip) alone, one authored clip length after the start
/// on the scaled frame delta, not counting pauses; Pause keeps each clip state's speed; the alpha is
/// written into the rig's materials after every frame, into private copies once it differs from 1.
class OvBoneAnim final : public OvAnim {
public:
  /// The back-end over one bone rig.
  class BoneAnim final : public CompletingAnim {
  public:
    BoneAnim(OvBoneAnim& owner, engine::bone::BoneRig& rig);

    /// The completion timer: run by the component each frame.
    void Update();
    /// Writes the alpha into the materials: run by the component after every frame update.
    void WriteAlpha();

    float alpha() override { return m_alpha; }
    void SetAlpha(float alpha) override { m_alpha = alpha; }
    engine::Color color() override { return m_color; }
    void SetColor(engine::Color color) override;
    bool isHidden() override;
    void SetIsHidden(bool hidden) override;
    std::optional<std::string> currentClip() override;
    std::vector<std::string> clipNames() override;
    bool isPlaying() override;
    /// By the follow camera's bounds whatever camera is given; without a follow camera by the given
    /// camera's view; without either, false.
    bool OnCamera(engine::Camera* camera) override;
    engine::Bounds bounds() override;
    float speed() override { return m_speed; }
    void SetSpeed(float speed) override;
    float normalizedTime() override;
    void Pause(bool pause) override;
    void Play() override;
    void Play(std::string_view clip) override;
    void Queue(std::string_view clip) override;
    void PlayIfNotPlaying(std::string_view clip) override;
    void Stop() override;
    bool HasClip(std::string_view clip) override;
    bool IsPlaying(std::string_view clip) override;
    float GetLength(std::string_view clip) override;
    void SetNormalizedTime(std::string_view clip, float t) override;
    void PlayRandomClip(std::string_view prefix) override;

    void CrossFade(std::string_view clip, float fadeTime);
    void QueueCrossFade(std::string_view clip, float fadeTime);
    /// The rig's default clip; warns when it is set and is not the first clip.
    std::string defaultClip();

  private:
    engine::bone::BoneRig* Rig() const { return m_boneAnimation.Get(); }
    void SwitchOffAutomaticPlay();

    float m_alpha = 1.0f;
    engine::Color m_color;
    float m_speed = 1.0f;
    std::vector<float> m_prePauseSpeeds;   // per clip state, in state order
    engine::Ref<engine::bone::BoneRig> m_boneAnimation;
    CompletionTimer m_completion;          // armed by Play(clip)
    bool m_animationPaused = false;
    bool m_privateMaterials = false;       // the rig draws with copies of its own
  };

  /// Made on first use over the bone rig on this object; null (with one error) without one.
  Anim* anim() override;
  void Update() override;
  void LateUpdate() override;

  /// Gives the animation's rig private copies of its materials, so its alpha, colour and shader values
  /// reach no other animation; a second call returns the copies already made, copying only a slot that was
  /// given another material since. Empty without a rig.
  static std::vector<engine::MaterialRef> ReplaceMaterials(OvAnim* anim);
  static std::vector<engine::MaterialRef> ReplaceMaterials(engine::bone::BoneRig* rig);
  /// The material that `material`, a private copy made for `rig`, was copied from; null for any other.
  static engine::MaterialRef CopiedFrom(engine::bone::BoneRig* rig, const engine::MaterialRef& material);
  /// The bone of that name on the animation's rig, or null (with a warning when the arguments are unset).
  static engine::Transform* GetBoneTransform(Anim* anim, std::string_view boneName);

private:
  std::unique_ptr<BoneAnim> m_anim;
};

}  // namespace game
