/*
 * Maintains a run-time mesh's arrays and tests whether they can be drawn. Clear and the array
 * setters raise the version, so a renderer can tell when its last IsDrawable result is out of
 * date. Bounds don't follow the vertices: they keep their old value until RecalculateBounds or
 * SetBounds runs.
 */
#include "engine/render/mesh.h"

#include <cmath>

namespace engine {

void Mesh::Clear() {
  m_vertices.clear();
  m_uv.clear();
  m_colors.clear();
  m_triangles.clear();
  m_normals.clear();
  ++m_version;
}

void Mesh::RecalculateNormals() { m_normals.assign(m_vertices.size(), Vec3{0.0f, 0.0f, -1.0f}); }

void Mesh::RecalculateBounds() {
  if (m_vertices.empty()) {
    m_bounds = Bounds();
    return;
  }
  Vec3 lo = m_vertices[0], hi = m_vertices[0];
  for (const Vec3& v : m_vertices) {
    lo = Min(lo, v);
    hi = Max(hi, v);
  }
  m_bounds = Bounds::FromMinMax(lo, hi);
}

bool Mesh::IsDrawable(std::string* why) const {
  auto fail = [&](const char* reason) {
    if (why != nullptr) *why = reason;
    return false;
  };
  for (const Vec3& v : m_vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return fail("a vertex is not finite");
  for (const Vec2& t : m_uv)
    if (!std::isfinite(t.x) || !std::isfinite(t.y)) return fail("a uv is not finite");
  if (m_triangles.size() % 3 != 0) return fail("the triangle list is not a multiple of 3");
  // With 4 vertices the valid indices are 0 to 3. An empty mesh passes every check.
  for (int i : m_triangles)
    if (i < 0 || std::size_t(i) >= m_vertices.size()) return fail("a triangle index is out of range");
  return true;
}

}  // namespace engine
