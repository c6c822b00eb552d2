#pragma once

#include <memory>
#include <vector>

#include "engine/core/scene/ref.h"
#include "presentation/anim/anim_backend.h"
#include "presentation/anim/ov_anim.h"

namespace engine {
class FieldSink;
class ParticleSystem;
}  // namespace engine

namespace game {

/// A particle effect behind the facade. `ClipCompleted` comes from a timer armed by Play, one system
/// duration after the start on the scaled frame delta; the timer runs on while the system is paused.
/// A paused system counts as playing and as hidden. The back-end is made when the component wakes.
class OvPSAnim final : public OvAnim {
public:
  class PSAnim final : public CompletingAnim {
  public:
    PSAnim(OvPSAnim& owner, engine::ParticleSystem& system);

    /// The completion timer: run by the component each frame.
    void Update();

    float alpha() override;
    void SetAlpha(float alpha) override;
    engine::Color color() override;
    void SetColor(engine::Color color) override;
    bool isHidden() override;
    void SetIsHidden(bool hidden) override;
    std::optional<std::string> currentClip() override { return std::nullopt; }
    std::vector<std::string> clipNames() override { return {}; }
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
    bool HasClip(std::string_view) override { return false; }
    bool IsPlaying(std::string_view) override { return isPlaying(); }
    float GetLength(std::string_view clip) override;
    void SetNormalizedTime(std::string_view clip, float t) override;
    void PlayRandomClip(std::string_view prefix) override;

  private:
    engine::ParticleSystem* System() const { return m_particleSystem.Get(); }

    engine::Ref<engine::ParticleSystem> m_particleSystem;
    CompletionTimer m_completion;   // armed by Play
  };

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Start() override;
  void Update() override;
  /// Null before the component wakes, and without a particle system on the object.
  Anim* anim() override { return m_anim.get(); }

  bool m_copyMaterial = false;                                         // authored
  std::vector<engine::Ref<engine::ParticleSystem>> m_shareMaterialWith;   // authored: get the same copy

private:
  std::unique_ptr<PSAnim> m_anim;
};

}  // namespace game
