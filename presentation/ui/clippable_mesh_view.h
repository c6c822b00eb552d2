#pragma once

#include <array>

#include "engine/core/math/rect.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/core/scene/ref.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "framework/mvp/mb_view.h"
#include "framework/mvp/template_generic_object_placement.h"
#include "presentation/ui/rect3d.h"
#include "presentation/ui/ui_interfaces.h"

namespace engine {
class Camera;
class FieldSink;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace game {

/// Shows a texture on a quad it builds itself, one texture pixel per screen pixel of its camera, and
/// clips it to a world rectangle by trimming the quad and its texture coordinates, so the picture is cut
/// rather than squashed. A view with no size yet (no texture) counts as fully clipped and stays hidden
/// until a texture or SetSize gives it one.
class ClippableMeshView : public MBView, public Clippable, public UITexture {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;

  void Reset() override { Reset(false); }
  /// Initialises again when forced, puts the first texture back and drops the clipping.
  void Reset(bool force);
  void ResetTexture() { Reset(); }

  /// The last clipping rectangle written, in world space.
  Rect3D ClippingRect() const { return m_clippingRect; }
  void SetClippingRect(Rect3D rect) override;
  void Unclip() override;

  void Init() { Init(false); }
  /// Takes the material's texture, makes the mesh (once) and sizes the quad for the texture.
  void Init(bool force);
  /// The renderer is on exactly when the view is active, not hidden and not fully clipped.
  void Hide(bool tf);
  bool IsActive() const { return m_isActive; }
  void SetIsActive(bool active);
  /// Sets the texture on the renderer's own material copy; the quad keeps its size.
  void UpdateTexture(engine::TextureRef texture) override;
  engine::TextureRef GetTexture();
  /// Sets the unclipped quad size in local units and drops any clipping.
  void SetSize(float w, float h);

  engine::Camera* renderCamera();
  engine::MeshRenderer* meshRenderer();
  engine::MeshFilter* meshFilter();
  bool clipped100Pct() const { return m_clipped100Pct; }
  const engine::MeshRef& mesh() const { return m_mesh; }

  engine::Ref<engine::MeshFilter> m_meshFilter;       // found on the object on first use
  engine::Ref<engine::MeshRenderer> m_meshRenderer;   // likewise
  float m_overrideTextureWidth = 0.0f;                // world units; used when > 0
  float m_overrideTextureHeight = 0.0f;
  bool m_isActive = true;
  engine::Ref<engine::Camera> m_renderCamera;         // sizes the quad; the main camera when unset

private:
  void SizeForTexture(const engine::Texture& texture);
  void ClipTo(const engine::Rect& r);
  void Rebuild(engine::Vec2 tl, engine::Vec2 br, float clipLeft, float clipRight, float clipTop, float clipBottom);

  engine::TextureRef m_initTexture;
  std::array<engine::Vec3, 4> m_vertices{};
  bool m_clipped100Pct = false;
  bool m_init = false;
  bool m_meshInit = false;
  float m_width = 0.0f;                               // unclipped quad size, local units
  float m_height = 0.0f;
  bool m_facesInit = false;
  Rect3D m_clippingRect;
  engine::Vec2 m_topLeft{};
  engine::Vec2 m_bottomRight{};
  engine::MeshRef m_mesh;
};

/// Places a clippable mesh view template as a child and holds it.
class LLClippableMeshViewPlacement final : public TemplateGenericObjectPlacement<ClippableMeshView> {};

}  // namespace game
