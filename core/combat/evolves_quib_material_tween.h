#pragma once

#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/render/material.h"

namespace engine::bone {
class BoneRig;
}

namespace game {

/// The glow of an enemy whose defeat evolves the hero: the enemy's bone animation pulses toward white
/// once every two game seconds while it is on. The enemy base adds it to its animation's object and
/// plays and stops it with its evolve indicator. Switched off, a pulse fades out to its low point rather
/// than snapping back.
class EvolvesQuibMaterialTween final : public engine::Component {
public:
  /// The whiteness property of the bone materials (0: normal colours, 1: fully white).
  static constexpr const char* COLOR_PERCENT = "_ColorPercent";
  /// Below this a pulse that was switched off ends at 0.
  static constexpr float FADED = 0.05f;

  /// Takes the rig on its object and gives it private copies of its materials, whiteness 0.
  void Start() override;
  void Update() override;

  void Play() { m_isOn = true; }
  void Stop() { m_isOn = false; }
  bool isOn() const { return m_isOn; }
  float whiteness() const { return m_whiteness; }
  /// Stores clamp(x, 0, 1) and writes it into every kept material.
  void SetWhiteness(float whiteness);

  /// The private copies the glow writes.
  std::vector<engine::MaterialRef> boneMaterials;
  engine::Ref<engine::bone::BoneRig> boneAnim;

private:
  bool m_isOn = false;
  float m_whiteness = 0.0f;
  bool m_initialized = false;
};

}  // namespace game
