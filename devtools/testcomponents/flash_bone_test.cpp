/*
 * Start places the copy and keeps a reference to the rig on it, and Update flashes that rig on a
 * timer that runs on game time. If the copy or its rig is missing, Update does nothing.
 */
#include "devtools/testcomponents/flash_bone_test.h"

#include <fmt/format.h>

#include "engine/bone/bone_rig.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "presentation/anim/ov_anim.h"

namespace game {

void FlashBoneTest::Fields(engine::FieldSink& f) {
  f.Add("animTemplate", animTemplate);
  f.Add("startColor", startColor);
  f.Add("startBlendingWeight", startBlendingWeight);
  f.Add("endingColor", endingColor);
  f.Add("endBlendingWeight", endBlendingWeight);
  f.Add("duration", duration);
  f.Add("iterations", iterations);
  f.Add("resetOnFinish", resetOnFinish);
}

void FlashBoneTest::Start() {
  engine::SceneObject* copy = engine::Instantiate(animTemplate);
  if (copy == nullptr) return;
  if (OvAnim* anim = copy->GetComponent<OvAnim>()) anim->Play("run");
  m_rig = engine::Ref<engine::bone::BoneRig>(copy->GetComponent<engine::bone::BoneRig>());
}

void FlashBoneTest::Update() {
  engine::bone::BoneRig* rig = m_rig.Get();
  const float now = engine::Time::time();
  // m_nextFlashTime begins at 0, so the first flash comes on the first frame whose time is above
  // 0.
  if (rig == nullptr || !(now > m_nextFlashTime)) return;
  rig->SetMeshColor(startColor);
  rig->FlashAllBones(startColor, startBlendingWeight, endingColor, endBlendingWeight, duration, iterations,
                     resetOnFinish);
  // Counted from the frame that really flashed, not from the planned time: a flash at 3.2 sets the
  // next for after 8.2, and a long stall is not made up for with extra flashes.
  m_nextFlashTime = now + FLASH_EVERY;
  engine::Log::Info(fmt::format("{} Flash!", now));
}

}  // namespace game
