/*
 * Supplies the refusals and the owner lookup that back-ends inherit unless they override them.
 */
#include "presentation/anim/anim_backend.h"

#include "engine/core/scene/scene_object.h"
#include "framework/utils/framework_errors.h"

namespace game {

void AnimBackend::AddClipCompleted(const AnimCallback&) { throw NotSupportedError(ANIM_NOT_SUPPORTED); }
void AnimBackend::RemoveClipCompleted(const AnimCallback&) { throw NotSupportedError(ANIM_NOT_SUPPORTED); }
void AnimBackend::AddLoopCycleCompleted(const AnimCallback&) { throw NotSupportedError(ANIM_NOT_SUPPORTED); }
void AnimBackend::RemoveLoopCycleCompleted(const AnimCallback&) { throw NotSupportedError(ANIM_NOT_SUPPORTED); }

// Defined out of the header, where Transform is only forward-declared and its members cannot be
// called.
engine::SceneObject& AnimBackend::sceneObject() { return m_transform->Object(); }

}  // namespace game
