#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class HealthController;
class IGameplayScenePresenter;
class OvAudioSource;

/// The low-health warning: loops its sound while the hero has more than nothing and at most one point of
/// health, stops it otherwise, and keeps quiet while a story cinematic shows (resuming afterwards when
/// health is still that low).
class HealthSound final : public engine::Component {
public:
  /// The last point of health, with room for rounding.
  static constexpr float LOW_HEALTH = 1.00001f;

  void Fields(engine::FieldSink&) {}
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnHealthChanged(float current, float max);
  void OnShowingCinematic(bool showing);
  bool isSoundActive() const { return m_isSoundActive; }

private:
  engine::Ref<HealthController> m_health;
  engine::Ref<OvAudioSource> m_audio;
  engine::Ref<IGameplayScenePresenter> m_presenter;   // listened to while enabled
  bool m_isSoundActive = false;
};

}  // namespace game
