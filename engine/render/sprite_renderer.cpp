/*
 * Draws a sprite as one textured rectangle in its object's space, sized by the sprite's local
 * bounds and tinted by the renderer's colour. A missing sprite or texture takes an early exit to a
 * placeholder, so the rest of Render can use both unchecked.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/render_context.h"
#include "engine/render/render_field_kinds.h"

namespace engine {

// The base class adds its fields first, so they precede the sprite's own.
void SpriteRenderer::Fields(FieldSink& f) {
  Renderer::Fields(f);
  f.Add("m_sprite", m_sprite);
  f.Add("m_color", m_color);
  f.Add("m_flipX", m_flipX);
  f.Add("m_flipY", m_flipY);
}

// False means there is no sprite to measure, and `out` is then left untouched.
bool SpriteRenderer::LocalBounds(Bounds& out) const {
  if (m_sprite == nullptr) return false;
  out = m_sprite->localBounds();
  return true;
}

void SpriteRenderer::Render(RenderContext& context) {
  const Mat4& toWorld = Object().GetTransform().LocalToWorldMatrix();
  if (m_sprite == nullptr || m_sprite->texture() == nullptr) {
    WarnOnce(m_sprite == nullptr ? "no sprite; drawing a placeholder" : "sprite has no texture; drawing a placeholder");
    const int item = context.BeginItem(*this, m_sprite != nullptr ? m_sprite->reference() : std::string_view{}, true);
    context.DrawPlaceholder(bounds(), Object().Name(), item);
    return;
  }
  // The renderer holds its material through the draw: no counted copy per sprite.
  const std::vector<MaterialRef>& materials = sharedMaterials();
  // Built on the first draw and shared by all sprite renderers whose first material slot is empty
  // or null.
  static const MaterialRef fallback = Material::Create(nullptr, "Sprites-Default");
  const Material& m = !materials.empty() && materials[0] != nullptr ? *materials[0] : *fallback;

  const Bounds local = m_sprite->localBounds();
  Rect uv = m_sprite->uvRect();
  // Mirrors by starting at the far edge with a negative size: uv (0.25, 0, 0.25, 1) becomes (0.5,
  // 0, -0.25, 1). The geometry stays put, so flipping does not move the sprite around its pivot.
  if (m_flipX) uv = Rect(uv.x + uv.width, uv.y, -uv.width, uv.height);
  if (m_flipY) uv = Rect(uv.x, uv.y + uv.height, uv.width, -uv.height);
  const int item = context.BeginItem(*this, m_sprite->reference());
  // The sprite's texture stands in for the material's main texture; its other values still apply.
  context.DrawRect(local.Min().XY(), local.Max().XY(), uv, m_color, toWorld, m, item, &m_sprite->texture());
}

}  // namespace engine
