/*
 * Exposes the wipe's renderer and offsets as fields and turns them into a UVWipeTransition on the
 * first request. That one object is returned from then on, so field values changed after the build
 * do not reach it.
 */
#include "presentation/transitions/ov_uv_wipe_transition.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/render/renderer.h"
#include "presentation/transitions/uv_wipe_transition.h"

namespace game {

void OvUVWipeTransition::Fields(engine::FieldSink& f) {
  OvTimedTransition::Fields(f);
  f.Add("m_wipeRenderer", m_wipeRenderer);
  f.Add("m_fromOffset", m_fromOffset);
  f.Add("m_toOffset", m_toOffset);
}

std::shared_ptr<TimedTransitionBase> OvUVWipeTransition::timedTransitionDelegate() {
  if (!m_transition) {
    // The renderer found is written back into the field, so wipeRenderer() reports it too once the
    // wipe is built.
    if (!m_wipeRenderer) m_wipeRenderer = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>());
    m_transition = std::make_shared<UVWipeTransition>(m_wipeRenderer.Get(), engine::Vec3{m_fromOffset.x, m_fromOffset.y, 0},
                                                      engine::Vec3{m_toOffset.x, m_toOffset.y, 0});
  }
  return m_transition;
}

}  // namespace game
