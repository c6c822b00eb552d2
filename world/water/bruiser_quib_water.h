#pragma once

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The shallow water the Bruiser wades through instead of swimming: while his collider overlaps the
/// collider on this object he walks, jumps and falls slower under the status-effect key "h2o" and never
/// falls faster than `m_minVerticalVelocity`. The room water adds one to itself.
class BruiserQuibWater final : public engine::Component {
public:
  static constexpr const char* _modifierKey = "h2o";
  static constexpr float splashSfxPlayInterval = 1.0f;   // game seconds between two splash sounds

  void Fields(engine::FieldSink& f);
  void Update() override;
  /// A room switched off with the Bruiser inside would otherwise leave him slowed for good.
  void OnDisable() override;
  void OnDestroy() override;

  void SetModifiers();
  void RemoveModifiers();
  void PlaySfx();

  bool isTriggering() const { return m_isPreviouslyTriggering; }

  float splashSfxLastPlayed = 0.0f;
  float m_minVerticalVelocity = -6.0f;

private:
  bool m_isPreviouslyTriggering = false;
};

}  // namespace game
