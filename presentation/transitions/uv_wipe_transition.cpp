/*
 * Slides a material's main texture offset between two points as the timed base reports progress.
 * The start enables the renderer and completion disables it, and a renderer that no longer exists
 * makes each step do nothing.
 */
#include "presentation/transitions/uv_wipe_transition.h"

#include <algorithm>

#include "engine/render/renderer.h"

namespace game {

UVWipeTransition::UVWipeTransition(engine::Renderer* renderer) : m_wipeRenderer(renderer) {}

UVWipeTransition::UVWipeTransition(engine::Renderer* renderer, engine::Vec3 from, engine::Vec3 to)
    : m_fromOffset(from.x, from.y), m_toOffset(to.x, to.y), m_wipeRenderer(renderer) {}

void UVWipeTransition::DoStartTransition(float /*time*/) {
  if (engine::Renderer* renderer = m_wipeRenderer.Get()) renderer->SetEnabled(true);
  // Puts the texture at the from offset straight away, so the newly enabled renderer does not show
  // the offset left by an earlier wipe.
  SetDisplayPctComplete(0.0f);
}

void UVWipeTransition::SetDisplayPctComplete(float pct) {
  engine::Renderer* renderer = m_wipeRenderer.Get();
  if (renderer == nullptr) return;
  const float p = std::clamp(pct, 0.0f, 1.0f);
  engine::MaterialRef material = renderer->material();   // the renderer's own copy
  if (material == nullptr) return;
  // Linear blend: from (1, 0) to (0, 0) at 0.25 gives (0.75, 0). A pct of 1.2 is clamped to 1 and
  // lands exactly on the to offset.
  material->SetMainTextureOffset(m_fromOffset + (m_toOffset - m_fromOffset) * p);
  renderer->SetMaterial(material);
}

void UVWipeTransition::DoComplete() {
  if (engine::Renderer* renderer = m_wipeRenderer.Get()) renderer->SetEnabled(false);
}

}  // namespace game
