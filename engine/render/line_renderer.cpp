/*
 * Builds flat ribbons in the XY plane from lists of points and hands them to the render context as
 * triangle meshes. A line draws the points it was given, moved to world space if needed; a trail
 * records the object's positions in LateUpdate, drops the old ones, and draws the rest from the
 * object backwards. Both end in DrawStrip, which expects world-space points and an item already
 * begun on the context.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/render_context.h"

namespace engine {
namespace {

const Material& StripMaterial(const MaterialRef& material) {
  // Made on first use and then shared by the strips that have no material; the null shader makes
  // Material pick the default one.
  static const MaterialRef fallback = Material::Create(nullptr, "Default-Line");
  return material != nullptr ? *material : *fallback;
}

// Needs at least one point. Only x and y are padded, because a strip gets its width in that plane:
// (0,0,0) to (4,0,0) with half width 0.5 gives (-0.5,-0.5,0) to (4.5,0.5,0).
Bounds BoxOf(const Vec3* points, std::size_t count, float halfWidth) {
  Vec3 lo = points[0], hi = points[0];
  for (std::size_t i = 1; i < count; ++i) {
    lo = Min(lo, points[i]);
    hi = Max(hi, points[i]);
  }
  return Bounds::FromMinMax(lo - Vec3{halfWidth, halfWidth, 0}, hi + Vec3{halfWidth, halfWidth, 0});
}

}  // namespace

void StripRenderer::StripFields(FieldSink& f) {
  f.Add("startWidth", m_startWidth);
  f.Add("endWidth", m_endWidth);
  f.Add("startColor", m_startColor);
  f.Add("endColor", m_endColor);
}

float StripRenderer::widestWidth() const { return std::max(m_startWidth, m_endWidth); }

bool StripRenderer::DrawStrip(RenderContext& context, const Vec3* points, std::size_t count, int item) const {
  if (count < 2) return false;
  // Scratch buffers keep their capacity between calls, and each thread has its own set.
  thread_local std::vector<Vec3> verts;
  thread_local std::vector<Vec2> uv;
  thread_local std::vector<Color> colors;
  thread_local std::vector<std::uint32_t> tris;
  verts.clear();
  uv.clear();
  colors.clear();
  tris.clear();
  float total = 0.0f;
  for (std::size_t i = 1; i < count; ++i) total += Distance(points[i - 1].XY(), points[i].XY());
  float along = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) along += Distance(points[i - 1].XY(), points[i].XY());
    // Position along the strip by length, not by index: points at x = 0, 1 and 4 get t = 0, 0.25
    // and 1, so widths 1 to 0 give half widths 0.5, 0.375 and 0. When the points coincide in XY
    // the length is zero, and the index is used to avoid dividing by it.
    const float t = total > 0.0f ? along / total : float(i) / float(count - 1);
    // The side direction: perpendicular to the neighbouring segments in the plane.
    const Vec2 a = points[i > 0 ? i - 1 : i].XY(), b = points[i + 1 < count ? i + 1 : i].XY();
    Vec2 d = b - a;
    const float len = d.Length();
    // Neighbours at the same spot give no direction, so x is taken and the side becomes y.
    d = len > 0.0f ? d / len : Vec2{1, 0};
    const Vec2 n{-d.y, d.x};
    const float h = LerpUnclamped(m_startWidth, m_endWidth, t) * 0.5f;
    const Color c = Lerp(m_startColor, m_endColor, t);
    verts.push_back(points[i] + Vec3(n * h, 0.0f));
    verts.push_back(points[i] - Vec3(n * h, 0.0f));
    uv.push_back({t, 1});
    uv.push_back({t, 0});
    colors.push_back(c);
    colors.push_back(c);
    if (i > 0) {
      // Point i owns vertices 2i and 2i + 1, one on each side. For i = 1, k is 2 and the quad back
      // to point 0 is triangles 0,1,2 and 1,3,2.
      const auto k = std::uint32_t(2 * i);
      tris.insert(tris.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
    }
  }
  return context.DrawMesh(verts.data(), uv.data(), colors.data(), verts.size(), tris.data(), tris.size(),
                          Mat4::Identity(), StripMaterial(sharedMaterial()), item);
}

void LineRenderer::Fields(FieldSink& f) {
  Renderer::Fields(f);
  f.Add("positions", m_positions);
  f.Add("useWorldSpace", m_useWorldSpace);
  StripFields(f);
}

void LineRenderer::SetPositionCount(int count) {
  count = std::max(0, count);
  // Copied before the resize, and back() may not be called on an empty list.
  const Vec3 fill = m_positions.empty() ? Vec3{} : m_positions.back();
  m_positions.resize(std::size_t(count), fill);
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) {
    WarnOnce("SetPosition index out of range; ignored");
    return;
  }
  m_positions[std::size_t(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return m_positions[std::size_t(index)];
}

bool LineRenderer::LocalBounds(Bounds& out) const {
  if (m_positions.empty()) return false;
  out = BoxOf(m_positions.data(), m_positions.size(), widestWidth() * 0.5f);
  return true;
}

Bounds LineRenderer::bounds() const {
  // World-space points already are the answer and must not go through the object's transform.
  if (!m_useWorldSpace || m_positions.empty()) return Renderer::bounds();
  return BoxOf(m_positions.data(), m_positions.size(), widestWidth() * 0.5f);
}

void LineRenderer::Render(RenderContext& context) {
  if (m_positions.size() < 2) return;
  // Works on a copy so that the transform below leaves the stored positions as they were set.
  m_world.assign(m_positions.begin(), m_positions.end());
  if (!m_useWorldSpace) {
    const Transform& t = Object().GetTransform();
    for (Vec3& p : m_world) p = t.TransformPoint(p);
  }
  const int item = context.BeginItem(*this, {});
  DrawStrip(context, m_world.data(), m_world.size(), item);
}

void TrailRenderer::Fields(FieldSink& f) {
  Renderer::Fields(f);
  f.Add("time", m_time);
  StripFields(f);
  f.Add("minVertexDistance", m_minVertexDistance);
  f.Add("emitting", m_emitting);
}

// Starts afresh, so no ribbon joins the place where the object was last enabled to where it is
// now.
void TrailRenderer::OnRendererEnable() { m_points.clear(); }

void TrailRenderer::Expire(float now) {
  // A point whose age equals the limit stays: with 5 seconds, one born at 2 goes once the time
  // passes 7.
  std::erase_if(m_points, [&](const Point& p) { return now - p.born > m_time; });
}

void TrailRenderer::LateUpdate() {
  const float now = Time::time();
  // Runs before the emitting check so that an existing trail still fades out after emission stops.
  Expire(now);
  if (!m_emitting) return;
  const Vec3 here = Object().GetTransform().Position();
  // Measured from the last recorded point, not the last frame, so slow movement adds up until it
  // reaches the threshold.
  if (m_points.empty() || Distance(m_points.back().position, here) >= m_minVertexDistance)
    m_points.push_back({here, now});
}

bool TrailRenderer::LocalBounds(Bounds& out) const {
  (void)out;
  // The points are world positions, so there is no box in the object's own space to report;
  // bounds() works in world space instead.
  return false;
}

Bounds TrailRenderer::bounds() const {
  const Vec3 here = Object().GetTransform().Position();
  // Starting at the object gives a box even without points and covers the head that Render adds.
  Bounds b(here, Vec3{});
  for (const Point& p : m_points) b.Encapsulate(p.position);
  b.Expand(widestWidth());
  return b;
}

void TrailRenderer::Render(RenderContext& context) {
  // Written as a negated comparison so that a NaN time also draws nothing.
  if (!(m_time > 0.0f) || m_points.empty()) return;
  // Newest first, starting at the object itself, so the start width sits at the head.
  m_strip.clear();
  m_strip.push_back(Object().GetTransform().Position());
  // Skips points that nearly touch the last one kept, such as one recorded this frame at the
  // object's own position; they would give DrawStrip no usable direction.
  for (auto it = m_points.rbegin(); it != m_points.rend(); ++it)
    if (Distance(it->position, m_strip.back()) > 1e-5f) m_strip.push_back(it->position);
  if (m_strip.size() < 2) return;
  const int item = context.BeginItem(*this, {});
  DrawStrip(context, m_strip.data(), m_strip.size(), item);
}

}  // namespace engine
