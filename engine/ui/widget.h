#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math/color.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/ui/ui_enums.h"

namespace engine {
class FieldSink;
}

namespace engine::ui {

class Panel;
class WidgetDrawContext;

/// One edge of a widget held to another rectangle: a target object's widget (or, for a camera, its
/// view), at `relative` of the way from its low to its high edge, plus `absolute` UI units.
struct AnchorPoint {
  Ref<SceneObject> target;
  float relative = 0.0f;
  int absolute = 0;
  void Fields(FieldSink& f);
};

/// Base of everything the toolkit draws: a rectangle of `width` x `height` UI units around its object's
/// position (placed by `pivot`), tinted by `color`. Widgets belong to the nearest Panel at or above
/// them (none: an implicit panel at depth 0) and draw through the cameras whose culling mask holds
/// their object's layer, ordered within the panel by (depth, creation order).
///
/// Colour and alpha are stored exactly as written, values outside 0..1 included; drawing clamps.
class Widget : public Component {
public:
  void Fields(FieldSink& f);
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  Color color() const { return m_color; }
  virtual void SetColor(Color color) { m_color = color; }
  float alpha() const { return m_color.a; }
  void SetAlpha(float alpha) { SetColor(m_color.WithAlpha(alpha)); }
  int depth() const { return m_depth; }
  void SetDepth(int depth) { m_depth = depth; }
  int width() const { return m_width; }
  void SetWidth(int width);
  int height() const { return m_height; }
  void SetHeight(int height);
  Pivot pivot() const { return m_pivot; }
  void SetPivot(Pivot pivot) { m_pivot = pivot; }
  bool autoResizeCollider() const { return m_autoResizeCollider; }
  void SetAutoResizeCollider(bool on);

  /// The drawn size in UI units (a label's printed size may differ from its width and height).
  virtual Vec2 localSize() const { return {float(m_width), float(m_height)}; }
  /// Corners in the object's space and in the world: bottom left, top left, top right, bottom right.
  std::array<Vec3, 4> localCorners() const;
  std::array<Vec3, 4> worldCorners() const;

  /// Anchors, applied on enable or every frame (`anchorUpdate`).
  AnchorPoint leftAnchor, rightAnchor, bottomAnchor, topAnchor;
  AnchorUpdate anchorUpdate() const { return m_anchorUpdate; }
  void SetAnchorUpdate(AnchorUpdate update) { m_anchorUpdate = update; }
  /// Places the edges that have anchor targets now.
  void UpdateAnchors();

  /// Asks for a redraw after something the widget draws from changed (a texture's pixels).
  void MarkAsChanged() { ++m_changes; }
  std::uint32_t Changes() const { return m_changes; }

  /// The nearest panel at or above the object, or null (the implicit panel).
  Panel* panel() const;
  /// The alpha the widget draws with: its own times its panel's, clamped to 0..1.
  float finalAlpha() const;

  /// Writes the widget's geometry for one camera; the base draws nothing.
  virtual void Draw(WidgetDrawContext& context) { (void)context; }
  /// Creation order among widgets (ties of depth).
  int CreationOrder() const { return InstanceId(); }

protected:
  /// Keeps a box collider on the object sized to the rectangle when autoResizeCollider is on.
  void ResizeCollider();

private:
  bool HasAnchors() const;

  Color m_color = Color::White();
  int m_depth = 0;
  int m_width = 100;                // UI units
  int m_height = 100;
  Pivot m_pivot = Pivot::Center;
  bool m_autoResizeCollider = false;
  AnchorUpdate m_anchorUpdate = AnchorUpdate::OnEnable;
  std::uint32_t m_changes = 0;
};

}  // namespace engine::ui
