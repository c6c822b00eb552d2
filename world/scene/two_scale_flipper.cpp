/*
 * Runs an endless routine that alternates two local scales; enabling starts it and disabling stops
 * it.
 */
#include "world/scene/two_scale_flipper.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void TwoScaleFlipper::Fields(engine::FieldSink& f) {
  f.Add("m_startScale", m_startScale);
  f.Add("m_endScale", m_endScale);
  f.Add("m_timeInStart", m_timeInStart);
  f.Add("m_timeInEnd", m_timeInEnd);
}

void TwoScaleFlipper::OnEnable() { m_routine = StartRoutine(Flip(), "TwoScaleFlipper"); }

void TwoScaleFlipper::OnDisable() {
  StopRoutine(m_routine);
  m_routine = {};
  // The routine may have been stopped during its wait at the end scale, so the start scale is put
  // back here.
  GetTransform().SetLocalScale(m_startScale);
}

engine::Routine TwoScaleFlipper::Flip() {
  for (;;) {
    GetTransform().SetLocalScale(m_startScale);
    co_await engine::Seconds(m_timeInStart);
    GetTransform().SetLocalScale(m_endScale);
    co_await engine::Seconds(m_timeInEnd);
  }
}

}  // namespace game
