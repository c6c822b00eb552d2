#pragma once

#include <array>
#include <string_view>

#include "engine/core/math/color.h"
#include "engine/core/math/rect.h"
#include "engine/core/math/vec3.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_context.h"

namespace engine {
class Texture;
}

namespace engine::ui {

class Widget;

/// What a widget gets to draw itself for one camera: the camera's projection (through the render
/// context), its panel's alpha and clip rectangle, and quad helpers that clip and clamp colours.
class WidgetDrawContext {
public:
  WidgetDrawContext(RenderContext& render, float panelAlpha, bool clipped, const Rect& clipScreen)
      : m_render(render), m_panelAlpha(panelAlpha), m_clipped(clipped), m_clip(clipScreen) {}

  RenderContext& Render() const { return m_render; }
  DrawList& List() const { return m_render.List(); }
  /// Starts the widget's item in the draw list (object name, art name, camera index, depth).
  int BeginItem(const Widget& widget, std::string_view artName, bool placeholder = false);
  int Item() const { return m_item; }

  /// The widget's colour as drawn: channels clamped to 0..1, alpha times the panel's.
  Color DrawColor(Color color) const;

  /// A quad from world corners (bottom left, top left, top right, bottom right) with the texture area
  /// `uv`, cut to the panel's clip rectangle.
  void Quad(const std::array<Vec3, 4>& world, const Rect& uv, Color color, const Texture* texture);
  /// A convex world polygon, untextured or textured by the uv of each corner (radial fills).
  void Polygon(const Vec3* world, const Vec2* uv, std::size_t count, Color color, const Texture* texture);

private:
  RenderContext& m_render;
  float m_panelAlpha;
  bool m_clipped;
  Rect m_clip;
  int m_item = -1;
};

}  // namespace engine::ui
