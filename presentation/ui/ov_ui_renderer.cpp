/*
 * Hides by the renderer's enabled flag and leaves the object itself active; each call resolves the
 * renderer anew through myRenderer.
 */
#include "presentation/ui/ov_ui_renderer.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/renderer.h"

namespace game {

void OvUIRenderer::Fields(engine::FieldSink& f) { f.Add("m_renderer", m_renderer); }

engine::Renderer* OvUIRenderer::myRenderer() {
  // An authored reference that resolves to null falls back to the object's own renderer.
  if (engine::Renderer* r = m_renderer.Get()) return r;
  return GetComponent<engine::Renderer>();
}

bool OvUIRenderer::IsHidden() {
  engine::Renderer* r = myRenderer();
  return r != nullptr && !r->enabled();
}

void OvUIRenderer::Hide(bool tf) {
  if (engine::Renderer* r = myRenderer()) r->SetEnabled(!tf);
}

}  // namespace game
