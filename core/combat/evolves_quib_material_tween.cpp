/*
 * Drives the whiteness of a rig's materials along a sine of game time. Start makes the material
 * copies, and Play and Stop only flip a flag that Update reads.
 */
#include "core/combat/evolves_quib_material_tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base/game_time.h"
#include "engine/bone/bone_rig.h"
#include "presentation/anim/ov_bone_anim.h"

namespace game {

void EvolvesQuibMaterialTween::Start() {
  engine::bone::BoneRig* rig = GetComponent<engine::bone::BoneRig>();
  boneAnim = engine::Ref<engine::bone::BoneRig>(rig);
  boneMaterials = OvBoneAnim::ReplaceMaterials(rig);
  SetWhiteness(0.0f);
  m_initialized = true;
}

void EvolvesQuibMaterialTween::Update() {
  if (!m_initialized) return;
  // After Stop the sine runs on until whiteness is 0.05 or less, then one update writes 0 and
  // later ones write nothing.
  if (m_isOn || m_whiteness > FADED) {
    // One pulse per two game seconds.
    SetWhiteness(0.5f + 0.5f * std::sin(std::numbers::pi_v<float> * GameTime::gameTime()));
  } else if (m_whiteness != 0.0f) {
    SetWhiteness(0.0f);
  }
}

void EvolvesQuibMaterialTween::SetWhiteness(float whiteness) {
  m_whiteness = std::clamp(whiteness, 0.0f, 1.0f);
  for (const engine::MaterialRef& material : boneMaterials)
    if (material) material->SetFloat(COLOR_PERCENT, m_whiteness);
}

}  // namespace game
