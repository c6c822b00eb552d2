/*
 * Draws the mesh held by the MeshFilter on the same object. Render first settles what is missing
 * and falls back to a placeholder, then validates the mesh if it or its version changed, and only
 * then submits the arrays with the object's matrix. The validation result is kept between frames,
 * so a rejected mesh is skipped without being scanned again.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/scene/scene_object.h"
#include "engine/render/render_context.h"

namespace engine {

bool MeshRenderer::LocalBounds(Bounds& out) const {
  const MeshFilter* filter = Object().GetComponent<MeshFilter>();
  if (filter == nullptr || filter->mesh() == nullptr) return false;
  // These are the bounds stored in the mesh, not measured here, so whoever moves vertices must
  // also refresh them.
  out = filter->mesh()->bounds();
  return true;
}

void MeshRenderer::Render(RenderContext& context) {
  const MeshFilter* filter = Object().GetComponent<MeshFilter>();
  const Mesh* mesh = filter != nullptr ? filter->mesh().get() : nullptr;
  const MaterialRef& material = sharedMaterial();
  const char* missing = mesh == nullptr ? "no mesh; drawing a placeholder"
                        : material == nullptr ? "no material; drawing a placeholder"
                                              : nullptr;
  if (missing != nullptr) {
    WarnOnce(missing);
    const int item = context.BeginItem(*this, mesh != nullptr ? std::string_view(mesh->name()) : std::string_view{}, true);
    context.DrawPlaceholder(bounds(), Object().Name(), item);
    return;
  }
  // Validate once per mesh version: rewriting vertices every frame (liquid strips) re-checks, a still mesh does not.
  if (mesh != m_checkedMesh || mesh->Version() != m_checkedVersion) {
    m_checkedMesh = mesh;
    m_checkedVersion = mesh->Version();
    std::string why;
    m_meshDrawable = mesh->IsDrawable(&why);
    if (!m_meshDrawable && !m_warnedBadMesh) {
      m_warnedBadMesh = true;   // once per renderer, whatever goes wrong with its data later
      WarnOnce("mesh '" + mesh->name() + "' is not drawn while " + why + "; its data is kept");
    }
  }
  if (!m_meshDrawable) return;
  const std::vector<Vec3>& vertices = mesh->vertices();
  const std::vector<Vec2>& uv = mesh->uv();
  const std::vector<Color>& colors = mesh->colors();
  const std::vector<int>& triangles = mesh->triangles();
  const TextureRef texture = material->mainTexture();
  const int item = context.BeginItem(*this, texture != nullptr ? std::string_view(texture->name()) : std::string_view{});
  // The int indices are passed on as 32-bit unsigned values through a cast, which needs equal
  // sizes. IsDrawable has already ruled out negative ones.
  static_assert(sizeof(int) == sizeof(std::uint32_t));
  // Uv and colours go along only with exactly one entry per vertex: 3 colours for 4 vertices are
  // passed as null.
  context.DrawMesh(vertices.data(), uv.size() == vertices.size() ? uv.data() : nullptr,
                   colors.size() == vertices.size() ? colors.data() : nullptr, vertices.size(),
                   reinterpret_cast<const std::uint32_t*>(triangles.data()), triangles.size(),
                   Object().GetTransform().LocalToWorldMatrix(), *material, item);
}

}  // namespace engine
