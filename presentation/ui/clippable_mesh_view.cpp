/*
 * Builds a four-vertex quad for a texture and cuts it anew whenever its size or clipping changes.
 * Init records the material's texture and, when there is one, sizes the quad through
 * SizeForTexture and SetSize; a clipping rectangle goes through ClipTo. Sizing, clipping and
 * unclipping end in Rebuild, which writes the mesh and decides whether the view counts as fully
 * clipped. Clipping leaves the corners stored by SetSize alone, so each cut starts from the whole
 * quad and replaces the one before.
 */
#include "presentation/ui/clippable_mesh_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void ClippableMeshView::Fields(engine::FieldSink& f) {
  f.Add("m_meshFilter", m_meshFilter);
  f.Add("m_meshRenderer", m_meshRenderer);
  f.Add("m_overrideTextureWidth", m_overrideTextureWidth);
  f.Add("m_overrideTextureHeight", m_overrideTextureHeight);
  f.Add("m_isActive", m_isActive);
  f.Add("m_renderCamera", m_renderCamera);
}

void ClippableMeshView::Awake() {
  Init(false);
  m_isActive = true;
  Hide(false);
}

engine::MeshFilter* ClippableMeshView::meshFilter() {
  if (!m_meshFilter) m_meshFilter = GetComponent<engine::MeshFilter>();
  return m_meshFilter.Get();
}

engine::MeshRenderer* ClippableMeshView::meshRenderer() {
  if (!m_meshRenderer) m_meshRenderer = GetComponent<engine::MeshRenderer>();
  return m_meshRenderer.Get();
}

engine::Camera* ClippableMeshView::renderCamera() {
  if (!m_renderCamera) m_renderCamera = engine::Camera::main();
  return m_renderCamera.Get();
}

void ClippableMeshView::Init(bool force) {
  // UpdateTexture, SetClippingRect and Unclip call this unforced, so a caller that comes before
  // Awake still finds the view set up. A forced run reads the texture and sizes the quad again but
  // keeps the mesh.
  if (!force && m_init) return;
  engine::MeshRenderer* renderer = meshRenderer();
  const engine::MaterialRef material = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
  m_initTexture = material != nullptr ? material->mainTexture() : nullptr;
  if (!m_meshInit) {
    m_mesh = engine::Mesh::Create(Name() + " quad");
    if (engine::MeshFilter* filter = meshFilter()) filter->SetMesh(m_mesh);
    m_meshInit = true;
  }
  if (m_initTexture != nullptr) SizeForTexture(*m_initTexture);
  m_init = true;
}

void ClippableMeshView::SizeForTexture(const engine::Texture& texture) {
  // One texture pixel covers one screen pixel of the camera that draws the view.
  float unitsPerPixel = 0.0f;
  // An orthographic camera shows twice its size in height: with size 5 and 1000 pixels, one pixel
  // is 0.01 units and a texture 200 pixels wide gets a quad 2 units wide. Without a camera the
  // factor stays 0, so a side with no override gets no length and Rebuild hides the view.
  if (engine::Camera* camera = renderCamera(); camera != nullptr && camera->pixelHeight() > 0)
    unitsPerPixel = 2.0f * camera->orthographicSize() / float(camera->pixelHeight());
  else
    engine::Log::Warning(Name() + ": ClippableMeshView has no camera to size its quad by", &Object());
  const float w = m_overrideTextureWidth > 0.0f ? m_overrideTextureWidth : unitsPerPixel * float(texture.width());
  const float h = m_overrideTextureHeight > 0.0f ? m_overrideTextureHeight : unitsPerPixel * float(texture.height());
  SetSize(w, h);
}

void ClippableMeshView::Hide(bool tf) {
  const bool sized = m_width > 0.0f && m_height > 0.0f;   // no size yet counts as clipped away
  // The request `tf` is not stored: a later Rebuild or SetIsActive works the state out again as
  // not hidden.
  if (engine::MeshRenderer* renderer = meshRenderer())
    renderer->SetEnabled(m_isActive && !tf && !m_clipped100Pct && sized);
}

void ClippableMeshView::SetIsActive(bool active) {
  m_isActive = active;
  Hide(false);
}

void ClippableMeshView::UpdateTexture(engine::TextureRef texture) {
  // Initialising first records the material's own texture before it is replaced; Reset needs it to
  // put back.
  Init(false);
  engine::MeshRenderer* renderer = meshRenderer();
  if (renderer == nullptr) return;
  if (const engine::MaterialRef material = renderer->material()) material->SetMainTexture(std::move(texture));
}

engine::TextureRef ClippableMeshView::GetTexture() {
  engine::MeshRenderer* renderer = meshRenderer();
  const engine::MaterialRef material = renderer != nullptr ? renderer->material() : nullptr;
  return material != nullptr ? material->mainTexture() : nullptr;
}

void ClippableMeshView::Reset(bool force) {
  Init(force);
  UpdateTexture(m_initTexture);
  Unclip();
}

void ClippableMeshView::SetClippingRect(Rect3D rect) {
  Init(false);
  m_clippingRect = rect;
  // The quad's corners are in local units, so the world rectangle must be brought into that space
  // before the two are compared.
  ClipTo(Rect3D::MultFast(rect, GetTransform().WorldToLocalMatrix()).GetRect());
}

void ClippableMeshView::Unclip() {
  Init(false);
  Rebuild(m_topLeft, m_bottomRight, 0.0f, 0.0f, 0.0f, 0.0f);
}

void ClippableMeshView::SetSize(float w, float h) {
  m_width = w;
  m_height = h;
  m_topLeft = {-w / 2.0f, h / 2.0f};
  m_bottomRight = {w / 2.0f, -h / 2.0f};
  Rebuild(m_topLeft, m_bottomRight, 0.0f, 0.0f, 0.0f, 0.0f);
}

void ClippableMeshView::ClipTo(const engine::Rect& r) {
  engine::Vec2 tl = m_topLeft;
  engine::Vec2 br = m_bottomRight;
  float clipLeft = 0.0f, clipRight = 0.0f, clipTop = 0.0f, clipBottom = 0.0f;
  const float top = r.YMax();
  const float bottom = r.YMin();
  const bool sized = m_width > 0.0f && m_height > 0.0f;   // without a size every fraction would divide by 0
  // Each side that cuts in moves its corner and records the share of the full size lost. On a quad
  // 100 wide, from -50 to 50, a left limit of -25 gives clipLeft = 25 / 100 = 0.25, and the
  // picture then starts at u = 0.25.
  if (sized && r.XMin() > tl.x) {
    clipLeft = (r.XMin() - tl.x) / m_width;
    tl.x = r.XMin();
  }
  if (sized && top < tl.y) {
    clipTop = (tl.y - top) / m_height;
    tl.y = top;
  }
  if (sized && r.XMax() < br.x) {
    clipRight = (br.x - r.XMax()) / m_width;
    br.x = r.XMax();
  }
  if (sized && br.y < bottom) {
    clipBottom = (bottom - br.y) / m_height;
    br.y = bottom;
  }
  Rebuild(tl, br, clipLeft, clipRight, clipTop, clipBottom);
}

void ClippableMeshView::Rebuild(engine::Vec2 tl, engine::Vec2 br, float clipLeft, float clipRight, float clipTop,
                                float clipBottom) {
  // SetSize does not pass through Init, so the mesh may have to be made here.
  if (!m_meshInit) {
    m_mesh = engine::Mesh::Create(Name() + " quad");
    if (engine::MeshFilter* filter = meshFilter()) filter->SetMesh(m_mesh);
    m_meshInit = true;
  }
  // Nothing left to show, or no size to show it at: hide and keep the mesh as it was.
  const bool sized = m_width > 0.0f && m_height > 0.0f;
  // A share of 1 or more means the rectangle lies at or past the opposite edge: from -50 to 50, a
  // left limit of 60 gives 110 / 100 = 1.1.
  if (!sized || clipLeft >= 1.0f || clipRight >= 1.0f || clipTop >= 1.0f || clipBottom >= 1.0f) {
    m_clipped100Pct = true;
    Hide(false);
    return;
  }
  m_clipped100Pct = false;
  Hide(false);

  // Corners run top left, bottom left, bottom right, top right; the texture coordinates and
  // triangle indices below rely on this order.
  m_vertices = {engine::Vec3{tl.x, tl.y, 0.0f}, engine::Vec3{tl.x, br.y, 0.0f}, engine::Vec3{br.x, br.y, 0.0f},
                engine::Vec3{br.x, tl.y, 0.0f}};
  const float u0 = clipLeft;
  const float u1 = 1.0f - clipRight;
  const float vTop = 1.0f - std::clamp(clipTop, 0.0f, 1.0f);
  const float vBottom = std::clamp(clipBottom, 0.0f, 1.0f);
  m_mesh->SetVertices({m_vertices.begin(), m_vertices.end()});
  m_mesh->SetUv({engine::Vec2{u0, vTop}, engine::Vec2{u0, vBottom}, engine::Vec2{u1, vBottom}, engine::Vec2{u1, vTop}});
  // The indices depend only on the corner order, so they are written once, after the first
  // vertices.
  if (!m_facesInit) {
    m_mesh->SetTriangles({0, 3, 1, 3, 2, 1});
    m_facesInit = true;
  }
  m_mesh->RecalculateNormals();
  m_mesh->RecalculateBounds();
}

}  // namespace game
