/*
 * Adds rate times elapsed time to a running offset after the frame's updates and writes it to the
 * material, finding the renderer and the material copy only when first needed.
 */
#include "world/scene/animated_uvs.h"

#include <vector>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/renderer.h"

namespace game {

void AnimatedUVs::Fields(engine::FieldSink& f) {
  f.Add("materialIndex", materialIndex);
  f.Add("uvAnimationRate", uvAnimationRate);
  f.Add("textureName1", textureName1);
  f.Add("m_ignoreTimeScale", m_ignoreTimeScale);
}

void AnimatedUVs::LateUpdate() {
  if (m_isPaused) return;
  if (!m_renderer.IsAlive()) m_renderer = engine::Ref<engine::Renderer>(Object().GetComponent<engine::Renderer>());
  engine::Renderer* renderer = m_renderer.Get();
  if (renderer == nullptr || !renderer->enabled()) return;

  float dt = engine::Time::deltaTime();
  if (m_ignoreTimeScale) {
    const float now = engine::Time::realTime();
    // The clock stands still while the component is paused or its renderer is disabled, so the
    // next step covers the whole gap: five seconds at a rate of 1 add 5.
    dt = m_lastRealTime < 0.0f ? FIRST_REAL_STEP : now - m_lastRealTime;
    m_lastRealTime = now;
  }
  m_uvOffset += uvAnimationRate * dt;

  if (!m_material) {
    // Checked on the shared list, so a bad index makes no material copies.
    if (materialIndex < 0 || std::size_t(materialIndex) >= renderer->sharedMaterials().size()) return;
    m_material = renderer->materials()[std::size_t(materialIndex)];   // copies are made once, then kept
  }
  if (m_material) m_material->SetTextureOffset(textureName1, m_uvOffset);
}

}  // namespace game
