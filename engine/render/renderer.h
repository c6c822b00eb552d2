#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/bounds.h"
#include "engine/core/scene/component.h"
#include "engine/render/material.h"

namespace engine {

class FieldSink;
class RenderContext;

/// Base of everything a camera draws: sprites, meshes, lines, trails, particles, tile-map chunks, text.
/// A camera draws a renderer when it is enabled, its object is active in the hierarchy, the object's layer
/// is in the camera's culling mask and its bounds overlap the camera's view in x and y. Within a camera,
/// renderers sort by sorting layer, then sortingOrder, then distance along the camera's forward axis
/// (farther first), then creation order.
///
/// Materials: `sharedMaterials` are the shared objects (a write shows on every renderer holding them);
/// `material()` / `materials()` replace a slot, on first access, with a copy named "<name> (Instance)"
/// and keep returning that copy. Assigning arrays back never copies again.
///
/// Subclasses implement LocalBounds and Render, and use OnRendererEnable / OnRendererDisable in place of
/// OnEnable / OnDisable (which register the renderer with the frame's drawing).
class Renderer : public Component {
public:
  Renderer();
  ~Renderer() override;

  void Fields(FieldSink& f);
  void OnEnable() final;
  void OnDisable() final;
  /// Lets go of the materials at once, so copies nobody else holds are freed with the renderer.
  void OnDestroy() override;

  // --- sorting ---
  const std::string& sortingLayerName() const { return m_sortingLayerName; }
  /// An unknown name logs one warning and sorts as "Default".
  void SetSortingLayerName(std::string name);
  /// Index of the sorting layer, bottom first ("Default" when unknown).
  int sortingLayerID() const;
  void SetSortingLayerID(int id);
  int sortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int order) { m_sortingOrder = order; }

  bool enabled() const { return IsEnabled(); }
  void SetEnabled(bool enabled) { Component::SetEnabled(enabled); }
  /// Drawn by at least one camera in the last frame drawn.
  bool isVisible() const;

  // --- bounds ---
  /// The world axis-aligned box: the local bounds through the full transform (negative scales and
  /// rotations give the true box). An object with no local bounds gets a 1 x 1 box at its position.
  virtual Bounds bounds() const;
  /// The box in the renderer's own space; false when it has none.
  virtual bool LocalBounds(Bounds& out) const = 0;

  // --- materials ---
  MaterialRef sharedMaterial() const { return m_materials.empty() ? nullptr : m_materials[0]; }
  void SetSharedMaterial(MaterialRef material);
  const std::vector<MaterialRef>& sharedMaterials() const { return m_materials; }
  void SetSharedMaterials(std::vector<MaterialRef> materials);
  /// The renderer's own copy of slot 0, made on first access.
  MaterialRef material();
  void SetMaterial(MaterialRef material);
  /// Own copies of every slot, made on first access per slot.
  std::vector<MaterialRef> materials();
  /// Assigns slots; a material that already is this renderer's copy stays its copy (no new instance).
  void SetMaterials(std::vector<MaterialRef> materials);

  // --- drawing ---
  /// Writes this renderer's commands for one camera.
  virtual void Render(RenderContext& context) = 0;
  /// Creation order (sort ties).
  int CreationOrder() const { return InstanceId(); }
  /// The sort depth point (default: the object's position).
  virtual Vec3 SortPoint() const;

  /// Logs "<what>" once per renderer, naming the object (missing art and the like).
  void WarnOnce(std::string_view what);

protected:
  virtual void OnRendererEnable() {}
  virtual void OnRendererDisable() {}

private:
  std::vector<MaterialRef> m_materials;
  std::vector<bool> m_instanced;              // slot holds this renderer's own copy
  std::string m_sortingLayerName = "Default";
  int m_sortingLayer = -1;                    // cached index; -1 means resolve the name
  int m_sortingOrder = 0;
  std::vector<std::string> m_warned;
  int m_registration = -1;                    // slot in the render world's list
  std::uint64_t m_drawnFrame = 0;             // the render world's frame number when last drawn
  friend class RenderWorld;
};

}  // namespace engine
