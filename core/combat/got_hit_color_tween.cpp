/*
 * Blinks a rig's materials for a limited game time. Init binds the materials, IndicateGotHit sets
 * the end time and enables the component, and Update blinks until then and disables it again.
 */
#include "core/combat/got_hit_color_tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base/game_time.h"
#include "core/base/kinematics/real_time_text.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/log/log.h"
#include "presentation/anim/ov_bone_anim.h"

namespace game {

void GotHitColorTween::Init(engine::bone::BoneRig* rig) {
  if (m_initialized) {
    engine::Log::Warning(RealTimeText() + " Init is being called twice!", &Object());
    return;
  }
  boneAnim = engine::Ref<engine::bone::BoneRig>(rig);
  boneMaterials = OvBoneAnim::ReplaceMaterials(rig);
  SetWhiteness(0.0f);
  m_initialized = true;
}

void GotHitColorTween::IndicateGotHit(float duration) {
  // The end time is replaced, not extended: a 2 second flash started at 10 and a 0.5 second one at
  // 11 end at 11.5.
  endTime = GameTime::gameTime() + duration;
  SetEnabled(true);
}

void GotHitColorTween::SetWhiteness(float whiteness) {
  const float value = std::clamp(whiteness, 0.0f, 1.0f);
  for (const engine::MaterialRef& material : boneMaterials)
    if (material) material->SetFloat(COLOR_PERCENT, value);
}

void GotHitColorTween::Update() {
  const float now = GameTime::gameTime();
  if (now >= endTime) {
    SetEnabled(false);
    // The sine can stop anywhere between 0.1 and 0.9, so without this write the last tint would
    // stay.
    SetWhiteness(0.0f);
    return;
  }
  // Ten flashes per game second, between 0.1 and 0.9.
  SetWhiteness(0.5f + 0.4f * std::sin(20.0f * std::numbers::pi_v<float> * now));
}

}  // namespace game
