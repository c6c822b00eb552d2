#pragma once

#include <memory>
#include <vector>

#include "engine/core/scene/ref.h"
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
  class PSAnim final : public Anim {
  public:
    PSAnim(OvPSAnim& owner, engine::ParticleSystem& system);

    Delegate<> ClipCompleted{"OvPSAnim.ClipCompleted"};
    /// The completion timer: run by the component each frame.
    void Update();

    void AddClipCompleted(const AnimCallback& callback) override { callback.AddTo(ClipCompleted); }
    void RemoveClipCompleted(const AnimCallback& callback) override { callback.RemoveFrom(ClipCompleted); }
    void AddLoopCycleCompleted(const AnimCallback& callback) override;
    void RemoveLoopCycleCompleted(const AnimCallback& callback) override;
    engine::Transform& transform() override;
    engine::SceneObject& sceneObject() override;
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

    void DispatchClipCompleted() { ClipCompleted.Invoke(); }

  private:
    engine::ParticleSystem* System() const { return m_particleSystem.Get(); }

    OvPSAnim& m_owner;
    engine::Ref<engine::ParticleSystem> m_particleSystem;
    float m_totalTime = -1.0f;   // <= 0: timer disarmed
    float m_elapsedTime = 0.0f;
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
