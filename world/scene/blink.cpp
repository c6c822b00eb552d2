/*
 * Drives a rig's whiteness from game time. StartBlink resets the counters and raises the active
 * flag, LateUpdate advances speed, distance and elapsed time and writes the result, and Deactivate
 * lowers the flag and writes zero. Material writes go through Materials(), which first sees to it
 * that the rig holds private copies. Start and StartBlink need FindBoneAnimation to succeed before
 * they write anything.
 */
#include "world/scene/blink.h"

#include <algorithm>
#include <cmath>

#include "core/base/game_time.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "presentation/anim/ov_bone_anim.h"

namespace game {

void Blink::Fields(engine::FieldSink& f) {
  f.Add("blinkSpeed", blinkSpeed);
  f.Add("acceleration", acceleration);
  f.Add("maxSpeed", maxSpeed);
  f.Add("mainColor", mainColor);
  f.Add("maxWhiteness", maxWhiteness);
}

bool Blink::FindBoneAnimation() {
  if (m_boneAnimation) return true;
  // A failed search is final: a rig added below later is not picked up.
  if (m_looked) return false;
  m_looked = true;
  engine::bone::BoneRig* rig = Object().GetComponentInChildren<engine::bone::BoneRig>();
  if (rig == nullptr) {
    engine::Log::Warning("Blink on " + Object().Name() + " has no bone animation below it; it does not blink",
                         &Object());
    return false;
  }
  m_boneAnimation = engine::Ref<engine::bone::BoneRig>(rig);
  return true;
}

// A list that differs from the last copies means the rig's materials were swapped, so new copies
// are made. With the rig gone the list is empty and the setters do nothing.
const std::vector<engine::MaterialRef>& Blink::Materials() {
  engine::bone::BoneRig* rig = m_boneAnimation.Get();
  if (rig == nullptr) {
    m_materials.clear();
  } else if (rig->materials() != m_materials) {
    // The file's materials are shared by every rig drawn from it: write only this rig's copies.
    m_materials = OvBoneAnim::ReplaceMaterials(rig);
  }
  return m_materials;
}

void Blink::SetWhiteness(float whiteness) {
  for (const engine::MaterialRef& material : Materials())
    if (material) material->SetFloat(COLOR_PERCENT, whiteness);
}

void Blink::SetColor() {
  for (const engine::MaterialRef& material : Materials())
    if (material) material->SetColor(COLOR, mainColor);
}

void Blink::Start() {
  if (!FindBoneAnimation()) return;
  SetColor();
  m_actualSpeed = blinkSpeed;
}

void Blink::StartBlink(float blinkDuration) {
  if (!FindBoneAnimation()) return;
  if (m_elapsedTime > m_duration) SetWhiteness(0.0f);
  SetColor();
  m_duration = blinkDuration;
  m_distance = 0.0f;
  m_elapsedTime = 0.0f;
  m_isActive = true;
  m_actualSpeed = blinkSpeed;
}

void Blink::StopBlink() {
  if (m_isActive) Deactivate();
}

void Blink::Deactivate() {
  m_isActive = false;
  if (m_boneAnimation) SetWhiteness(0.0f);
}

void Blink::LateUpdate() {
  if (!m_isActive || !m_boneAnimation) return;
  const float dt = GameTime::deltaTime();
  // With the defaults (speed 40, acceleration 0) the sine advances 40 radians a second, about 6.4
  // flashes.
  m_actualSpeed = std::min(m_actualSpeed + acceleration * dt, maxSpeed);
  m_distance += dt * m_actualSpeed;
  m_elapsedTime += dt;
  // With maxWhiteness 0.5 the positive half of the sine is flat at 0.5 and only the negative half
  // dips toward 0.
  SetWhiteness(std::clamp(std::sin(m_distance) * 0.5f + 0.5f, 0.0f, maxWhiteness));
  // Written each frame so that copies made after a swap in mid-blink get mainColor too.
  SetColor();
  // Checked after the write, so the last frame of a blink ends at whiteness 0.
  if (m_elapsedTime > m_duration) Deactivate();
}

}  // namespace game
