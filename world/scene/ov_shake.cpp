/*
 * Shakes an object through tweens and loops by starting a new tween from the completion callback.
 * Each Shake reads the fields afresh, so a changed amount or time counts from the next round.
 */
#include "world/scene/ov_shake.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace game {

void OvShakePosition::Fields(engine::FieldSink& f) {
  f.Add("m_amount", m_amount);
  f.Add("m_time", m_time);
  f.Add("m_loop", m_loop);
}

void OvShakePosition::Start() { Shake(); }

void OvShakePosition::Shake() {
  // The callback holds a Ref instead of `this`, because the tween may complete after the component
  // is gone; Get then gives null and the loop ends.
  const engine::Ref<OvShakePosition> self(*this);
  engine::tween::ShakeArgs args;
  args.amount = m_amount;
  args.time = m_time;
  args.onComplete = [self] {
    if (OvShakePosition* shake = self.Get()) shake->OnShakePositionComplete();
  };
  engine::tween::ShakePosition(Object(), std::move(args));
}

// m_loop is read at completion, so clearing it lets the running shake finish as the last.
void OvShakePosition::OnShakePositionComplete() {
  if (m_loop) Shake();
}

void OvShakeRotation::Fields(engine::FieldSink& f) {
  f.Add("m_amount", m_amount);
  f.Add("m_time", m_time);
  f.Add("m_loop", m_loop);
}

void OvShakeRotation::Start() { Shake(); }

void OvShakeRotation::Shake() {
  // Held as a Ref for the same reason as in the position shake.
  const engine::Ref<OvShakeRotation> self(*this);
  engine::tween::ShakeArgs args;
  args.amount = m_amount;
  args.time = m_time;
  args.onComplete = [self] {
    if (OvShakeRotation* shake = self.Get()) shake->OnShakeRotationComplete();
  };
  engine::tween::ShakeRotation(Object(), std::move(args));
}

void OvShakeRotation::OnShakeRotationComplete() {
  if (m_loop) Shake();
}

}  // namespace game
