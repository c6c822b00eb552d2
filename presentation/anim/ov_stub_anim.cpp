#include "presentation/anim/ov_stub_anim.h"

#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/utils/framework_errors.h"

namespace game {
namespace {
constexpr const char* NOT_SUPPORTED = "Implement me if you want this functionality.";
}

Anim* OvStubAnim::anim() {
  if (!m_anim) m_anim = std::make_unique<StubAnim>(GetTransform());
  return m_anim.get();
}

void OvStubAnim::StubAnim::AddClipCompleted(const AnimCallback&) { throw NotSupportedError(NOT_SUPPORTED); }
void OvStubAnim::StubAnim::RemoveClipCompleted(const AnimCallback&) { throw NotSupportedError(NOT_SUPPORTED); }
void OvStubAnim::StubAnim::AddLoopCycleCompleted(const AnimCallback&) { throw NotSupportedError(NOT_SUPPORTED); }
void OvStubAnim::StubAnim::RemoveLoopCycleCompleted(const AnimCallback&) { throw NotSupportedError(NOT_SUPPORTED); }

engine::SceneObject& OvStubAnim::StubAnim::sceneObject() { return m_transform->Object(); }

bool OvStubAnim::StubAnim::OnCamera(engine::Camera*) {
  engine::Log::Warning(std::to_string(engine::Time::frameCount()) + " OvStubAnim.OnCamera(Camera) on " +
                       m_transform->Object().Name() + "not yet implemented. Returning true.");
  return true;
}

}  // namespace game
