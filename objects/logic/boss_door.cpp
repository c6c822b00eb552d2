/*
 * Runs a door as a small timed state machine: a request restarts the shared clock, sets one
 * direction flag and plays the clip, and DoUpdate switches the collider once the set time has
 * passed. The two flags are not set together. The collider keeps its previous state during a
 * motion.
 */
#include "objects/logic/boss_door.h"

#include <utility>

#include "engine/core/data/instantiate.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/physics/collider.h"
#include "presentation/anim/ov_anim.h"

namespace game {

void BossDoor::Fields(engine::FieldSink& f) {
  f.Add("m_doorAnimTemplate", m_doorAnimTemplate);
  f.Add("m_openClipName", m_openClipName);
  f.Add("m_openTime", m_openTime);
  f.Add("m_closeClipName", m_closeClipName);
  f.Add("m_closeTime", m_closeTime);
}

void BossDoor::Awake() {
  m_elapsedTime = 0.0f;
  m_opening = false;
  m_closing = false;
  SetColliderEnabled(false);
}

void BossDoor::SetColliderEnabled(bool enabled) {
  if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}

// The art is made on the first request to open or close, and a lost copy is replaced on the next
// call.
OvAnim* BossDoor::doorAnim() {
  if (!m_doorAnim && m_doorAnimTemplate) {
    // At the door's position without its rotation: the art stands upright whatever the door's pose.
    engine::SceneObject* copy = engine::Instantiate(&m_doorAnimTemplate.Get()->Object(), GetTransform().Position(),
                                                    engine::Quat{});
    if (copy != nullptr) {
      copy->GetTransform().SetParent(&GetTransform(), true);
      copy->GetTransform().SetLocalScale({1, 1, 1});
      m_doorAnim = engine::Ref<OvAnim>(copy->GetComponent<OvAnim>());
    }
  }
  return m_doorAnim.Get();
}

// Taking over from a closing drops it halfway: its callback does not run, and the clock starts
// again from zero.
void BossDoor::Open(Callback callback) {
  m_elapsedTime = 0.0f;
  m_opening = true;
  m_closing = false;
  m_openCallback = std::move(callback);
  if (OvAnim* a = doorAnim()) a->Play(m_openClipName);
}

void BossDoor::Close(Callback callback) {
  m_elapsedTime = 0.0f;
  m_closing = true;
  m_opening = false;
  m_closeCallback = std::move(callback);
  if (OvAnim* a = doorAnim()) a->Play(m_closeClipName);
}

void BossDoor::DoUpdate() {
  if (!m_opening && !m_closing) return;
  m_elapsedTime += engine::Time::deltaTime();
  // The comparison is strict: with an open time of 1 s and steps of 0.25 s, the fourth update
  // reaches 1.0 and the fifth finishes. The flag is cleared before the callback so that a new
  // request made there survives.
  if (m_opening && m_elapsedTime > m_openTime) {
    SetColliderEnabled(false);
    m_opening = false;
    // Moved out first: the callback may open or close the door again.
    if (Callback done = std::move(m_openCallback)) done();
  } else if (m_closing && m_elapsedTime > m_closeTime) {
    SetColliderEnabled(true);
    m_closing = false;
    if (Callback done = std::move(m_closeCallback)) done();
  }
}

}  // namespace game
