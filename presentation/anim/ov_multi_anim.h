#pragma once

#include <memory>
#include <vector>

#include "engine/core/scene/ref.h"
#include "presentation/anim/anim_backend.h"
#include "presentation/anim/ov_anim.h"

namespace game {

/// A group of animations played as one: the OvAnims on its object and active descendants, except those
/// on its own object. The member list is built at the group's first frame (and on first use before it);
/// members added or activated later are not picked up.
class OvMultiAnim final : public OvAnim {
public:
  class MultiAnim final : public AnimBackend {
  public:
    /// Gathers the members and sets speed 1 on each that takes a speed.
    explicit MultiAnim(OvMultiAnim& group);

    const std::vector<engine::Ref<OvAnim>>& animations() const { return m_animations; }

    /// The mean of the members' alphas; 1 without members.
    float alpha() override;
    void SetAlpha(float alpha) override;
    engine::Color color() override { return m_color; }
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
    /// Members with the clip show it at t; every other member stops.
    void SetNormalizedTime(std::string_view clip, float t) override;
    void PlayRandomClip(std::string_view prefix) override;

  private:
    template <class F>
    void Each(F&& f) {
      for (const auto& ref : m_animations)
        if (OvAnim* a = ref.Get()) f(*a);
    }

    static std::vector<OvAnim*> m_cachedAnimations;   // scratch for every construction
    float m_speed = 1.0f;
    engine::Color m_color = engine::Color::White();
    bool m_isHidden = false;
    std::vector<engine::Ref<OvAnim>> m_animations;
  };

  void Start() override;
  Anim* anim() override;

private:
  friend class MultiAnim;
  std::unique_ptr<MultiAnim> m_anim;
  bool m_reportedSpeedless = false;   // a member that takes no speed was reported
};

}  // namespace game
