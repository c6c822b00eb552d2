/*
 * Builds the textured quad that the overlays fade by changing one material colour. MakeChild ties
 * the pieces together: it puts the MakeMesh square on a new child object, finds the shader and
 * gives the renderer its material. Tint and SetTint then work on that material, so a quad left
 * without one reads as the fallback colour and ignores writes.
 */
#include "framework/overlay/overlay_quad.h"

#include <vector>

#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "framework/mvp/mvp_text.h"

namespace game {

engine::MeshRef OverlayQuad::MakeMesh() {
  engine::MeshRef mesh = engine::Mesh::Create("ScreenOverlayQuad");
  mesh->SetVertices({{-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}});
  // Both triangles run clockwise as seen with x right and y up: top left, top right, bottom left,
  // then top right, bottom right, bottom left. A change to the vertex order has to be carried into
  // these indices and the UVs.
  mesh->SetTriangles({0, 3, 1, 3, 2, 1});
  mesh->SetColors(std::vector<engine::Color>(4, engine::Color(1, 1, 1, 1)));
  mesh->SetUv({{0, 1}, {0, 0}, {1, 0}, {1, 1}});
  mesh->RecalculateBounds();
  return mesh;
}

engine::MeshRenderer& OverlayQuad::MakeChild(engine::SceneObject& parent, const std::string& name,
                                             const std::string& owner, engine::TextureRef texture) {
  engine::SceneObject& quad = engine::SceneObject::Create(name, &parent);
  quad.AddComponent<engine::MeshFilter>().SetMesh(MakeMesh());
  engine::MeshRenderer& renderer = quad.AddComponent<engine::MeshRenderer>();
  engine::ShaderRef shader = engine::Shader::Find(SHADER_NAME);
  if (!shader) {
    engine::Log::Error("[" + EngineTimeText() + "] " + owner + "::CreateOverlay failed to load shader for name '" +
                       SHADER_NAME + "'");
    return renderer;
  }
  // A new material per call keeps one quad's tint from changing another's.
  engine::MaterialRef material = engine::Material::Create(shader, name);
  if (texture) material->SetTexture("_MainTex", texture);
  renderer.SetSharedMaterial(material);
  return renderer;
}

engine::TextureRef OverlayQuad::SolidTexture(engine::Color color) {
  engine::TextureRef texture = engine::Texture::Create(4, 4, engine::Texture::RGBA32, false);
  texture->SetPixels(std::vector<engine::Color>(16, color));
  texture->Apply(true);
  return texture;
}

engine::Color OverlayQuad::Tint(const engine::MeshRenderer* quad, engine::Color none) {
  if (quad == nullptr || !quad->sharedMaterial()) return none;
  return quad->sharedMaterial()->GetColor("_Color");
}

void OverlayQuad::SetTint(engine::MeshRenderer* quad, engine::Color color) {
  if (quad != nullptr && quad->sharedMaterial()) quad->sharedMaterial()->SetColor("_Color", color);
}

}  // namespace game
