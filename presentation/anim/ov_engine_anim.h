#pragma once

#include <memory>
#include <vector>

#include "engine/core/scene/ref.h"
#include "presentation/anim/anim_backend.h"
#include "presentation/anim/ov_anim.h"

namespace engine {
class ClipAnimation;
class Renderer;
}  // namespace engine

namespace game {

/// The engine's legacy clip animation behind the facade. Its renderers (object and active descendants)
/// are collected once, when the back-end is made; `speed` reads 0 until set, and a resume after a pause
/// runs at the speed last set (1 when none was).
class OvEngineAnim final : public OvAnim {
public:
  class EngineAnim final : public AnimBackend {
  public:
    EngineAnim(OvEngineAnim& owner, engine::ClipAnimation& clips);

    /// The four subscriptions only warn: legacy clips tell no ends.
    void AddClipCompleted(const AnimCallback& callback) override;
    void RemoveClipCompleted(const AnimCallback& callback) override;
    void AddLoopCycleCompleted(const AnimCallback& callback) override;
    void RemoveLoopCycleCompleted(const AnimCallback& callback) override;
    float alpha() override;
    void SetAlpha(float alpha) override;
    engine::Color color() override;
    void SetColor(engine::Color color) override;
    bool isHidden() override { return m_isHidden; }
    void SetIsHidden(bool hidden) override;
    std::optional<std::string> currentClip() override;
    std::vector<std::string> clipNames() override;
    bool isPlaying() override;
    bool OnCamera(engine::Camera* camera) override;
    engine::Bounds bounds() override;
    float speed() override { return m_speed; }
    void SetSpeed(float speed) override;
    /// 0 when no clip is playing.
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
    /// Plays the clip, then shows it at t clamped to 0..1; a clip it lacks is ignored.
    void SetNormalizedTime(std::string_view clip, float t) override;
    void PlayRandomClip(std::string_view prefix) override;

    void CrossFade(std::string_view clip, float fadeTime);
    void QueueCrossFade(std::string_view clip, float fadeTime);

  private:
    engine::ClipAnimation* Clips() const { return m_engineAnimation.Get(); }

    OvEngineAnim& m_owner;
    float m_speed = 0.0f;   // the last speed set; 0 until set
    bool m_isHidden = false;
    engine::Ref<engine::ClipAnimation> m_engineAnimation;
    std::vector<engine::Ref<engine::Renderer>> m_renderers;
  };

  /// Made on first use over the clip animation on this object; null (with one error) without one.
  Anim* anim() override;

private:
  std::unique_ptr<EngineAnim> m_anim;
};

}  // namespace game
