#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math/bounds.h"
#include "engine/core/math/color.h"
#include "engine/core/math/mat4.h"
#include "engine/core/math/rect.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/render/draw_list.h"

namespace engine {

class Camera;
class Material;
class Renderer;
class Texture;

/// What a renderer gets to draw itself for one camera: the projection from world to screen, the list to
/// write into, and helpers that route geometry through the material's shader.
class RenderContext {
public:
  /// `scratch` is a buffer the caller keeps between frames (no per-frame allocation once warm).
  RenderContext(DrawList& list, const Camera& camera, int cameraIndex, std::vector<DrawVertex>& scratch);

  DrawList& List() const { return m_list; }
  const Camera& GetCamera() const { return m_camera; }
  int CameraIndex() const { return m_cameraIndex; }
  /// The camera's viewport in screen pixels.
  const Rect& Viewport() const { return m_viewport; }
  /// World to screen pixels (z dropped).
  Vec2 ToScreen(Vec3 world) const {
    const Vec3 d = world - m_origin;
    return {m_screenOrigin.x + Dot(d, m_right) * m_pixelsPerUnitX, m_screenOrigin.y + Dot(d, m_up) * m_pixelsPerUnitY};
  }
  /// Screen pixels per world unit, horizontally and vertically.
  Vec2 PixelsPerUnit() const { return {m_pixelsPerUnitX, m_pixelsPerUnitY}; }
  /// True when the camera's right axis is world +x and up is world +y (unrotated quads stay unrotated).
  bool AxisAligned() const { return m_axisAligned; }
  /// Distance along the camera's forward axis.
  float Depth(Vec3 world) const { return Dot(world - m_origin, m_forward); }

  /// Starts an item for `renderer` (name, sort key); art may be empty.
  int BeginItem(const Renderer& renderer, std::string_view artName, bool placeholder = false);

  /// Draws a mesh given in local space through `toWorld` with `material` (its shader decides how).
  /// `colors` may be null (white). Returns false, drawing nothing, when the data is not finite or an
  /// index is out of range.
  bool DrawMesh(const Vec3* vertices, const Vec2* uv, const Color* colors, std::size_t vertexCount,
                const std::uint32_t* indices, std::size_t indexCount, const Mat4& toWorld,
                const Material& material, int item);

  /// Draws a local rectangle (min..max, z = 0) through `toWorld`, uv from `uvRect`, coloured `color`, with
  /// `material` (uses the quad fast form when it stays axis-aligned on screen).
  /// `mainTexture`, when given, is drawn in place of the material's main texture.
  void DrawRect(Vec2 localMin, Vec2 localMax, const Rect& uvRect, Color color, const Mat4& toWorld,
                const Material& material, int item, const std::shared_ptr<Texture>* mainTexture = nullptr);

  /// The placeholder for missing art: a half-opaque rectangle over `worldBounds` in a colour from `name`,
  /// a 1-pixel outline and `name` in the built-in bitmap font.
  void DrawPlaceholder(const Bounds& worldBounds, std::string_view name, int item);

  /// A flat untextured world-space polygon (convex, in order).
  void DrawFlat(const Vec3* corners, std::size_t count, Color color, int item);

private:
  DrawList& m_list;
  const Camera& m_camera;
  int m_cameraIndex;
  Rect m_viewport;
  Vec3 m_origin, m_right, m_up, m_forward;
  Vec2 m_screenOrigin;   // screen point of the camera's position
  float m_pixelsPerUnitX = 1.0f;
  float m_pixelsPerUnitY = 1.0f;
  bool m_axisAligned = true;
  std::vector<DrawVertex>& m_scratch;   // reused by every DrawMesh of the frame
};

}  // namespace engine
