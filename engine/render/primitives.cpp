/*
 * Builds a ready-to-draw object from a generated quad or cube mesh. The arrays are filled first,
 * then normals and bounds are computed from them, and last the filter and renderer are added to
 * the object.
 */
#include "engine/render/primitives.h"

#include "engine/core/scene/scene_object.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

SceneObject& CreatePrimitive(PrimitiveType type, std::string name) {
  if (name.empty()) name = type == PrimitiveType::Quad ? "Quad" : "Cube";
  SceneObject& object = SceneObject::Create(name);
  MeshRef mesh = Mesh::Create(name);
  if (type == PrimitiveType::Quad) {
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
    mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
  } else {
    std::vector<Vec3> v;
    std::vector<Vec2> uv;
    std::vector<int> tris;
    // Six faces, four corners each, so every face has its own uv.
    const Vec3 n[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    for (const Vec3& f : n) {
      // Picks an axis lying in the face. For f = (0, 0, -1), a is (0, 1, 0) and b is (1, 0, 0), so
      // the first corner is (-0.5, -0.5, -0.5).
      const Vec3 a = std::abs(f.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
      const Vec3 b = Cross(f, a);
      const int base = int(v.size());
      v.push_back((f - a - b) * 0.5f);
      v.push_back((f + b - a) * 0.5f);
      v.push_back((f + a + b) * 0.5f);
      v.push_back((f + a - b) * 0.5f);
      uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
      tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->SetVertices(std::move(v));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(tris));
  }
  // Both calls read the vertices, so they must follow SetVertices.
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  object.AddComponent<MeshFilter>().SetMesh(mesh);
  object.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Create(nullptr, "Default-Material"));
  return object;
}

}  // namespace engine
