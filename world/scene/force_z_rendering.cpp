/*
 * Swaps a depth in during LateUpdate and lets a routine begun in Start swap it back, with m_forced
 * linking the two.
 */
#include "world/scene/force_z_rendering.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void ForceZRendering::Fields(engine::FieldSink& f) { f.Add("z", z); }

void ForceZRendering::Start() { StartRoutine(RestoreAtEndOfFrames(), "ForceZRendering"); }

void ForceZRendering::LateUpdate() {
  engine::Transform& t = GetTransform();
  engine::Vec3 at = t.Position();
  // Saved anew each frame, so a z changed by the frame's updates survives the swap.
  m_previousZ = at.z;
  at.z = z;
  t.SetPosition(at);
  m_forced = true;
}

engine::Routine ForceZRendering::RestoreAtEndOfFrames() {
  for (;;) {
    co_await engine::EndOfFrame();
    if (!m_forced) continue;
    engine::Transform& t = GetTransform();
    // Read again so that x and y moved since LateUpdate are kept.
    engine::Vec3 at = t.Position();
    at.z = m_previousZ;
    t.SetPosition(at);
    m_forced = false;
  }
}

}  // namespace game
