#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/ref.h"
#include "presentation/anim/anim_backend.h"
#include "presentation/anim/ov_anim.h"

namespace engine {
class FieldSink;
}
namespace engine::ui {
class Tweener;
}

namespace game {

/// One widget tweener played as a named clip.
struct TweenClipName {
  void Fields(engine::FieldSink& f);

  std::string clipName;
  engine::Ref<engine::ui::Tweener> tweener;
  bool reverse = false;   // play the tweener backwards
};

/// Widget tweeners named as clips behind the facade. Tweens cannot pause: Pause is ignored, so the
/// facade's pause handling and its unsubscribe on disable work as for every other animation. Most
/// queries are not implemented.
class OvTweenAnim final : public OvAnim {
public:
  class TweenAnim final : public AnimBackend {
  public:
    /// The first entry of a name wins; later ones warn.
    TweenAnim(engine::Transform& transform, const std::vector<TweenClipName>& clips);

    std::map<std::string, TweenClipName, std::less<>>& tweenClips() { return m_tweenClips; }
    /// The first entry of the authored list, if any.
    const std::optional<TweenClipName>& defaultClip() const { return m_defaultClip; }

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
    /// Ignored: tweens cannot pause.
    void Pause(bool) override {}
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
    std::map<std::string, TweenClipName, std::less<>> m_tweenClips;
    std::optional<TweenClipName> m_defaultClip;
  };

  void Fields(engine::FieldSink& f);
  Anim* anim() override;

  std::vector<TweenClipName> m_tweenClips;   // authored

private:
  std::unique_ptr<TweenAnim> m_anim;
};

}  // namespace game
