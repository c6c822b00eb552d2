#pragma once

#include <vector>

#include "engine/core/math/color.h"
#include "engine/core/math/vec3.h"
#include "engine/render/renderer.h"

namespace engine {

class FieldSink;
class RenderContext;

/// Base of the renderers that draw a strip, lines and trails: the width and colour ramp from its first
/// point to its last, and the drawing of it.
class StripRenderer : public Renderer {
public:
  float startWidth() const { return m_startWidth; }
  void SetStartWidth(float w) { m_startWidth = w; }
  float endWidth() const { return m_endWidth; }
  void SetEndWidth(float w) { m_endWidth = w; }
  Color startColor() const { return m_startColor; }
  void SetStartColor(Color c) { m_startColor = c; }
  Color endColor() const { return m_endColor; }
  void SetEndColor(Color c) { m_endColor = c; }

protected:
  StripRenderer(float startWidth, float endWidth, Color startColor, Color endColor)
      : m_startWidth(startWidth), m_endWidth(endWidth), m_startColor(startColor), m_endColor(endColor) {}

  /// Adds "startWidth", "endWidth", "startColor" and "endColor".
  void StripFields(FieldSink& f);
  /// The wider of the two ends.
  float widestWidth() const;
  /// Writes the strip through `points` (world space) with the shared material (or the default line
  /// material), width and colour blended from start to end along it. False when there is nothing to draw.
  bool DrawStrip(RenderContext& context, const Vec3* points, std::size_t count, int item) const;

private:
  float m_startWidth;
  float m_endWidth;
  Color m_startColor;
  Color m_endColor;
};

/// A line through a list of points (world space, or the object's own with useWorldSpace false), e.g.
/// the roads between map nodes.
class LineRenderer final : public StripRenderer {
public:
  LineRenderer() : StripRenderer(0.1f, 0.1f, Color::White(), Color::White()) {}

  void Fields(FieldSink& f);

  int positionCount() const { return int(m_positions.size()); }
  /// Grows with copies of the last point (or the origin), shrinks from the end.
  void SetPositionCount(int count);
  /// Out-of-range indices are ignored (logged once).
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> positions) { m_positions = std::move(positions); }
  bool useWorldSpace() const { return m_useWorldSpace; }
  void SetUseWorldSpace(bool world) { m_useWorldSpace = world; }

  bool LocalBounds(Bounds& out) const override;
  Bounds bounds() const override;
  void Render(RenderContext& context) override;

private:
  std::vector<Vec3> m_positions;
  bool m_useWorldSpace = true;
  std::vector<Vec3> m_world;   // scratch for drawing
};

/// A fading ribbon behind a moving object: a point is added when the object has moved minVertexDistance,
/// and points older than `time` seconds vanish (time 0 shows nothing).
class TrailRenderer final : public StripRenderer {
public:
  TrailRenderer() : StripRenderer(1.0f, 0.0f, Color::White(), Color(1, 1, 1, 0)) {}
  void Fields(FieldSink& f);
  void LateUpdate() override;

  float time() const { return m_time; }
  void SetTime(float seconds) { m_time = seconds; }
  float minVertexDistance() const { return m_minVertexDistance; }
  void SetMinVertexDistance(float d) { m_minVertexDistance = d; }
  bool emitting() const { return m_emitting; }
  void SetEmitting(bool emitting) { m_emitting = emitting; }
  void Clear() { m_points.clear(); }
  int pointCount() const { return int(m_points.size()); }

  bool LocalBounds(Bounds& out) const override;
  Bounds bounds() const override;
  void Render(RenderContext& context) override;

protected:
  void OnRendererEnable() override;

private:
  struct Point {
    Vec3 position;
    float born;   // scaled time
  };
  void Expire(float now);

  float m_time = 5.0f;
  float m_minVertexDistance = 0.1f;
  bool m_emitting = true;
  std::vector<Point> m_points;   // oldest first
  std::vector<Vec3> m_strip;     // scratch: newest (the object) first
};

}  // namespace engine
