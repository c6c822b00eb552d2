/*
 * Supplies an animation that can be commanded and queried but shows nothing. Alpha, colour, hidden
 * flag and speed are plain stored values, so a caller reads back what it set, while playback calls
 * leave no trace. The back-end is created on the first anim() call and owned by the component.
 */
#pragma once

#include <memory>

#include "presentation/anim/anim_backend.h"
#include "presentation/anim/ov_anim.h"

namespace game {

/// An animation that animates nothing: queries answer neutral values and commands do nothing, so an
/// object can stand where an animation is expected. Only clip-completion subscriptions fail.
class OvStubAnim final : public OvAnim {
public:
  class StubAnim final : public AnimBackend {
  public:
    explicit StubAnim(engine::Transform& transform) : AnimBackend(transform) {}

    float alpha() override { return m_alpha; }
    void SetAlpha(float alpha) override { m_alpha = alpha; }
    engine::Color color() override { return m_color; }
    void SetColor(engine::Color color) override { m_color = color; }
    bool isHidden() override { return m_isHidden; }
    void SetIsHidden(bool hidden) override { m_isHidden = hidden; }
    std::optional<std::string> currentClip() override { return std::nullopt; }
    std::vector<std::string> clipNames() override { return {}; }
    bool isPlaying() override { return false; }
    bool OnCamera(engine::Camera* camera) override;
    engine::Bounds bounds() override { return {}; }
    float speed() override { return m_speed; }
    // Accepts a speed without throwing, so a group can take this as a member without a warning.
    void SetSpeed(float speed) override { m_speed = speed; }
    float normalizedTime() override { return 0.0f; }
    void Pause(bool) override {}
    void Play() override {}
    void Play(std::string_view) override {}
    void Queue(std::string_view) override {}
    void PlayIfNotPlaying(std::string_view) override {}
    void Stop() override {}
    // Denying every clip makes a group pass over this member when it plays or queues by name.
    bool HasClip(std::string_view) override { return false; }
    bool IsPlaying(std::string_view) override { return false; }
    float GetLength(std::string_view) override { return 0.0f; }
    void SetNormalizedTime(std::string_view, float) override {}
    void PlayRandomClip(std::string_view) override {}

  private:
    // Until set, alpha and colour read as fully transparent, although the hidden flag is false.
    float m_alpha = 0.0f;
    engine::Color m_color{0, 0, 0, 0};
    bool m_isHidden = false;
    float m_speed = 1.0f;
  };

  Anim* anim() override;

private:
  std::unique_ptr<StubAnim> m_anim;
};

}  // namespace game
