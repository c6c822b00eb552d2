/*
 * Makes the do-nothing back-end on the first anim() call, and answers OnCamera with true plus a
 * warning, the one query here that logs.
 */
#include "presentation/anim/ov_stub_anim.h"

#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"

namespace game {
Anim* OvStubAnim::anim() {
  if (!m_anim) m_anim = std::make_unique<StubAnim>(GetTransform());
  return m_anim.get();
}

bool OvStubAnim::StubAnim::OnCamera(engine::Camera*) {
  engine::Log::Warning(std::to_string(engine::Time::frameCount()) + " OvStubAnim.OnCamera(Camera) on " +
                       sceneObject().Name() + "not yet implemented. Returning true.");
  return true;
}

}  // namespace game
