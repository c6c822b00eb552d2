/*
 * Plays a clip on a copy of a template and logs the frame it stands on once the clip's length has
 * passed in engine time. Start makes the copy and keeps its BoneRig; without one, Update does
 * nothing.
 */
#include "devtools/testcomponents/bone_anim_clip_length_test.h"

#include <fmt/format.h>

#include "engine/bone/bone_clip_state.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"

namespace game {

void BoneAnimClipLengthTest::Fields(engine::FieldSink& f) {
  f.Add("m_templateToTest", m_templateToTest);
  f.Add("m_clipName", m_clipName);
  f.Add("m_startTest", m_startTest);
}

void BoneAnimClipLengthTest::Start() {
  engine::SceneObject* copy =
      engine::Instantiate(m_templateToTest, GetTransform().Position(), GetTransform().Rotation(), &Object());
  if (copy != nullptr) m_animInstance = engine::Ref<engine::bone::BoneRig>(copy->GetComponent<engine::bone::BoneRig>());
}

void BoneAnimClipLengthTest::Update() {
  engine::bone::BoneRig* rig = m_animInstance.Get();
  if (rig == nullptr) return;
  // An exposed field used as a trigger: it is cleared once handled, so setting it again replays
  // the clip and restarts the timing.
  if (m_startTest) {
    rig->Play(m_clipName);
    const engine::bone::BoneClipState* clip = rig->GetState(m_clipName);
    // An unknown clip counts as length 0, so the test ends on a later update and logs "On frame 0
    // out of 0".
    m_endTime = engine::Time::time() + (clip != nullptr ? clip->length() : 0.0f);
    m_startTest = false;
    m_testRunning = true;
  }
  if (m_testRunning && engine::Time::time() > m_endTime) {
    const engine::bone::BoneClipState* clip = rig->GetState(m_clipName);
    engine::Log::Info(fmt::format("Finished. On frame {} out of {}", clip != nullptr ? clip->currentFrame() : 0,
                                  clip != nullptr ? clip->totalFrames() : 0));
    m_testRunning = false;
  }
}

}  // namespace game
