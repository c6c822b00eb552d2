#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/core/scene/ref.h"
#include "presentation/anim/anim_backend.h"
#include "presentation/anim/ov_anim.h"

namespace engine {
class SpriteAnimator;
struct SpriteClip;
}  // namespace engine

namespace game {

/// A flip-book animation: the facade over the sprite animator on its own object, with a queue of clips
/// that start when the current one completes. Colour, speed, visibility and clip listing are not offered.
class OvFrameAnim final : public OvAnim {
public:
  /// The back-end over one sprite animator.
  class FrameAnim final : public CompletingAnim {
  public:
    FrameAnim(OvFrameAnim& owner, engine::SpriteAnimator& animator);

    /// Clips waiting for the current clip to complete, first in first out.
    std::deque<std::string>& queuedClipNames() { return m_queuedClipNames; }

    float alpha() override;
    void SetAlpha(float alpha) override;
    engine::Color color() override;
    void SetColor(engine::Color color) override;
    bool isHidden() override;
    void SetIsHidden(bool hidden) override;
    std::optional<std::string> currentClip() override;
    std::vector<std::string> clipNames() override;
    bool isPlaying() override;
    bool OnCamera(engine::Camera* camera) override;
    engine::Bounds bounds() override;
    float speed() override;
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

  private:
    void HandleAnimationCompleted(const engine::SpriteClip& clip);
    engine::SpriteAnimator* Animator() const { return m_frameSpriteAnimator.Get(); }

    OvFrameAnim& m_owner;
    engine::Ref<engine::SpriteAnimator> m_frameSpriteAnimator;
    std::deque<std::string> m_queuedClipNames;
  };

  /// Made on first use over the sprite animator on this object; null (with one error) without one.
  Anim* anim() override;

private:
  std::unique_ptr<FrameAnim> m_anim;
};

}  // namespace game
