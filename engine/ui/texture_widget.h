#pragma once

#include "engine/core/math/rect.h"
#include "engine/core/math/vec4.h"
#include "engine/render/texture.h"
#include "engine/ui/widget.h"

namespace engine::ui {

/// A whole texture (or its `uvRect` part) drawn over the widget's rectangle: photos, cards, pictures
/// made at run time. After changing the texture's pixels call MarkAsChanged so it is drawn anew.
class TextureWidget final : public Widget {
public:
  void Fields(FieldSink& f);

  const TextureRef& mainTexture() const { return m_texture; }
  void SetMainTexture(TextureRef texture) {
    m_texture = std::move(texture);
    MarkAsChanged();
  }
  /// The texture area drawn, in uv (authored as [x, y, width, height]).
  Rect uvRect() const { return {m_uvRect.x, m_uvRect.y, m_uvRect.z, m_uvRect.w}; }
  void SetUvRect(const Rect& rect) { m_uvRect = {rect.x, rect.y, rect.width, rect.height}; }

  void Draw(WidgetDrawContext& context) override;

private:
  TextureRef m_texture;
  Vec4 m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
