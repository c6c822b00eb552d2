/*
 * Gives the empty mesh filters under an art object a quad one unit wide and returns the renderers
 * found there; filters that have a mesh keep it, so calling again is harmless.
 */
#include "objects/liquids/lava_art.h"

#include "engine/core/scene/scene_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

namespace game {

namespace {

engine::MeshRef UnitQuad() {
  engine::MeshRef mesh = engine::Mesh::Create("LavaQuad");
  mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
  mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // Both triangles run clockwise with x right and y up; reversing one would flip its facing.
  mesh->SetTriangles({0, 2, 1, 0, 3, 2});
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

std::vector<engine::Renderer*> PrepareLavaArt(engine::SceneObject& art) {
  for (engine::MeshFilter* filter : art.GetComponentsInChildren<engine::MeshFilter>(true))
    if (filter->mesh() == nullptr) filter->SetMesh(UnitQuad());
  return art.GetComponentsInChildren<engine::Renderer>(true);
}

}  // namespace game
