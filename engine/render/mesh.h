#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/bounds.h"
#include "engine/core/math/color.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"

namespace engine {

class Mesh;
using MeshRef = std::shared_ptr<Mesh>;

/// Triangles with positions, uv and colours, built at run time (quads, tile-map chunks, liquid strips).
/// Triangles draw whatever their winding. A mesh whose data is not finite or whose indices are out of
/// range is kept but not drawn (see IsDrawable).
class Mesh {
public:
  static MeshRef Create(std::string name = {}) { auto m = std::make_shared<Mesh>(); m->m_name = std::move(name); return m; }

  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

  const std::vector<Vec3>& vertices() const { return m_vertices; }
  void SetVertices(std::vector<Vec3> vertices) { m_vertices = std::move(vertices); ++m_version; }
  const std::vector<Vec2>& uv() const { return m_uv; }
  void SetUv(std::vector<Vec2> uv) { m_uv = std::move(uv); ++m_version; }
  const std::vector<Color>& colors() const { return m_colors; }
  void SetColors(std::vector<Color> colors) { m_colors = std::move(colors); ++m_version; }
  const std::vector<int>& triangles() const { return m_triangles; }
  void SetTriangles(std::vector<int> triangles) { m_triangles = std::move(triangles); ++m_version; }
  const std::vector<Vec3>& normals() const { return m_normals; }

  /// Empties every array.
  void Clear();
  /// Flat normals facing -z (the 2D game's meshes face the camera).
  void RecalculateNormals();
  /// Bounds of the vertices (empty box at the origin when none).
  void RecalculateBounds();
  const Bounds& bounds() const { return m_bounds; }
  void SetBounds(const Bounds& bounds) { m_bounds = bounds; }

  /// True when vertices and uv are finite and every index is in range; the reason when not.
  bool IsDrawable(std::string* why = nullptr) const;
  /// Grows whenever an array is replaced.
  std::uint32_t Version() const { return m_version; }

private:
  std::string m_name;
  std::vector<Vec3> m_vertices;
  std::vector<Vec2> m_uv;
  std::vector<Color> m_colors;
  std::vector<int> m_triangles;
  std::vector<Vec3> m_normals;
  Bounds m_bounds;
  std::uint32_t m_version = 0;
};

}  // namespace engine
