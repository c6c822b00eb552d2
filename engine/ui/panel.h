#pragma once

#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/core/math/vec4.h"
#include "engine/core/scene/component.h"
#include "engine/ui/ui_enums.h"

namespace engine {
class FieldSink;
}

namespace engine::ui {

/// A group of widgets drawn as one: the widgets at or below its object (down to the next panel) share
/// its alpha, its clip rectangle and its place in the drawing order. Within a camera, panels draw after
/// every renderer, by (sortingOrder, depth, creation order).
///
/// Alpha is stored exactly as written, values outside 0..1 included (a fade finishes on equality with
/// what it wrote); drawing clamps.
class Panel final : public Component {
public:
  void Fields(FieldSink& f);

  float alpha() const { return m_alpha; }
  void SetAlpha(float alpha) { m_alpha = alpha; }
  /// Own alpha times the parent panels' alphas.
  float finalAlpha() const;
  int depth() const { return m_depth; }
  void SetDepth(int depth) { m_depth = depth; }
  int sortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int order) { m_sortingOrder = order; }

  PanelClipping clipping() const { return m_clipping; }
  void SetClipping(PanelClipping clipping) { m_clipping = clipping; }
  /// The clip rectangle in the panel's own space: centre x, y and size x, y.
  Vec4 clipRegion() const { return m_clipRegion; }
  void SetClipRegion(Vec4 region) { m_clipRegion = region; }
  /// False when clipping cuts the world point away.
  bool Contains(Vec3 worldPoint) const;

  /// The panel of the object's parent chain above this one, or null.
  Panel* ParentPanel() const;

private:
  float m_alpha = 1.0f;
  int m_depth = 0;
  int m_sortingOrder = 0;
  PanelClipping m_clipping = PanelClipping::None;
  Vec4 m_clipRegion{0.0f, 0.0f, 100.0f, 100.0f};   // UI units: centre x, y, width, height
};

}  // namespace engine::ui
