#pragma once

#include <vector>

#include "engine/core/math/color.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/render/material.h"

namespace engine {
class FieldSink;
namespace bone {
class BoneRig;
}
}  // namespace engine

namespace game {

/// A white flash of the first bone animation below this object (enemies blink while they cannot be hurt):
/// the whiteness follows sin(distance) * 0.5 + 0.5, clamped to `maxWhiteness`, where the distance grows
/// at a speed that accelerates from `blinkSpeed` toward `maxSpeed`, on game time, until the blink's
/// duration is over. It writes the rig's private material copies, so one enemy's blink never whitens
/// another drawn from the same skeleton file.
class Blink final : public engine::Component {
public:
  static constexpr const char* COLOR = "_Color";
  static constexpr const char* COLOR_PERCENT = "_ColorPercent";

  void Fields(engine::FieldSink& f);
  void Start() override;
  void LateUpdate() override;

  /// Starts (or restarts) a blink of `blinkDuration` game seconds at `blinkSpeed`.
  void StartBlink(float blinkDuration);
  /// Ends a running blink with no whiteness.
  void StopBlink();
  /// No whiteness and no blink, whether one runs or not.
  void Deactivate();
  bool isActive() const { return m_isActive; }

  float blinkSpeed = 40.0f;     // writable before a blink: the enemies' blink action overrides it
  float acceleration = 0.0f;
  float maxSpeed = 40.0f;
  engine::Color mainColor = engine::Color::White();
  float maxWhiteness = 0.5f;

private:
  /// The rig, found once; false (with one warning naming this object) when there is none.
  bool FindBoneAnimation();
  void SetWhiteness(float whiteness);
  void SetColor();
  const std::vector<engine::MaterialRef>& Materials();

  engine::Ref<engine::bone::BoneRig> m_boneAnimation;
  std::vector<engine::MaterialRef> m_materials;   // the rig's private copies, fetched again after a swap
  bool m_looked = false;
  float m_distance = 0.0f;
  float m_elapsedTime = 0.0f;
  float m_duration = 0.0f;
  float m_actualSpeed = 0.0f;
  bool m_isActive = false;
};

}  // namespace game
