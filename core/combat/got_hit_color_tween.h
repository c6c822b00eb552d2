#pragma once

#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/render/material.h"

namespace engine::bone {
class BoneRig;
}

namespace game {

/// The hero's hit flash: while a flash runs, the form's bone animation blinks toward white ten times a
/// game second. The hero's animation controller binds it to each form's rig and starts a flash as long
/// as the hero's invulnerability when he is hit. Enabled only while a flash runs; it freezes with the
/// game clock.
class GotHitColorTween final : public engine::Component {
public:
  /// The whiteness property of the bone materials (0: normal colours, 1: fully white).
  static constexpr const char* COLOR_PERCENT = "_ColorPercent";

  /// Gives the rig private copies of its materials, keeps them and sets whiteness 0. A second call warns
  /// and keeps the first binding.
  void Init(engine::bone::BoneRig* boneAnim);
  /// Flashes until `duration` game seconds from now.
  void IndicateGotHit(float duration);
  /// Writes clamp(x, 0, 1) into every kept material.
  void SetWhiteness(float whiteness);
  void Update() override;

  /// The private copies the flash writes.
  std::vector<engine::MaterialRef> boneMaterials;
  engine::Ref<engine::bone::BoneRig> boneAnim;
  float endTime = 0.0f;   // game seconds

private:
  bool m_initialized = false;
};

}  // namespace game
