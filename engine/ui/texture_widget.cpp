/*
 * Draws one texture as a single quad over the widget's world corners. The draw list retains the
 * texture because the quad is handed just a raw pointer to it.
 */
#include "engine/ui/texture_widget.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/render/render_field_kinds.h"
#include "engine/ui/widget_draw_context.h"

namespace engine::ui {

void TextureWidget::Fields(FieldSink& f) {
  Widget::Fields(f);
  f.Add("mainTexture", m_texture);
  f.Add("uvRect", m_uvRect);
}

void TextureWidget::Draw(WidgetDrawContext& context) {
  if (m_texture == nullptr) return;
  context.BeginItem(*this, m_texture->name());
  context.List().Retain(m_texture);
  context.Quad(worldCorners(), uvRect(), color(), m_texture.get());
}

}  // namespace engine::ui
