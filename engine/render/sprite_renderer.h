#pragma once

#include "engine/core/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class FieldSink;

/// Draws one sprite at its object, tinted by `color`, optionally mirrored. Without a sprite (or when the
/// sprite's texture is missing) it draws the placeholder.
class SpriteRenderer : public Renderer {
public:
  void Fields(FieldSink& f);

  const SpriteRef& sprite() const { return m_sprite; }
  void SetSprite(SpriteRef sprite) { m_sprite = std::move(sprite); }
  Color color() const { return m_color; }
  void SetColor(Color color) { m_color = color; }
  bool flipX() const { return m_flipX; }
  void SetFlipX(bool flip) { m_flipX = flip; }
  bool flipY() const { return m_flipY; }
  void SetFlipY(bool flip) { m_flipY = flip; }

  bool LocalBounds(Bounds& out) const override;
  void Render(RenderContext& context) override;

private:
  SpriteRef m_sprite;
  Color m_color = Color::White();
  bool m_flipX = false;
  bool m_flipY = false;
};

}  // namespace engine
