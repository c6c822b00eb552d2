#pragma once

#include "engine/core/scene/component.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class FieldSink;

/// Holds the mesh a MeshRenderer on the same object draws. `mesh` and `sharedMesh` name the same mesh
/// here (meshes are made at run time and never copied behind the game's back).
class MeshFilter final : public Component {
public:
  const MeshRef& mesh() const { return m_mesh; }
  void SetMesh(MeshRef mesh) { m_mesh = std::move(mesh); }
  const MeshRef& sharedMesh() const { return m_mesh; }
  void SetSharedMesh(MeshRef mesh) { m_mesh = std::move(mesh); }

private:
  MeshRef m_mesh;
};

/// Draws its object's MeshFilter mesh with its first material. Without a mesh, a material or a known
/// shader it draws the placeholder; a mesh with non-finite data or bad indices is not drawn (one warning).
class MeshRenderer final : public Renderer {
public:
  void Fields(FieldSink& f) { Renderer::Fields(f); }
  bool LocalBounds(Bounds& out) const override;
  void Render(RenderContext& context) override;

private:
  std::uint32_t m_checkedVersion = ~0u;   // mesh version last validated
  const Mesh* m_checkedMesh = nullptr;
  bool m_meshDrawable = false;
  bool m_warnedBadMesh = false;
};

}  // namespace engine
