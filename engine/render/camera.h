#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/color.h"
#include "engine/core/math/rect.h"
#include "engine/core/math/vec3.h"
#include "engine/core/math/vec4.h"
#include "engine/core/reflect/layer_mask.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {

class FieldSink;

/// How a camera starts its viewport: filled with its background colour, or drawn over what is there.
enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

/// A ray in world space.
struct CameraRay {
  Vec3 origin;
  Vec3 direction;
};

/// A view of the world drawn into a rectangle of the screen. Only orthographic projection is built: the
/// view is 2 x orthographicSize high and aspect times that wide, centred on the camera, looking along its
/// forward axis. Cameras draw in `depth` order (ties: creation order). There is no clipping by z: near
/// and far only feed the conversions.
///
/// Viewport points run from (0, 0) at the bottom left of the camera's rectangle to (1, 1) at its top
/// right; screen points are pixels of the drawable area with the origin at the bottom left and y up; z
/// is the distance along the camera's forward axis and is kept through every conversion.
class Camera final : public Component {
public:
  void Fields(FieldSink& f);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// The first enabled camera, in creation order, on an active object tagged "MainCamera"; null when none.
  static Ref<Camera> main();
  /// Enabled cameras on active objects, in depth order, ties by creation order.
  static std::vector<Camera*> allCameras();

  bool orthographic() const { return m_orthographic; }
  /// Only orthographic projection exists: false is kept but logs a warning, and drawing stays orthographic.
  void SetOrthographic(bool orthographic);
  /// Half the view height in world units. A sprite camera on the same object overrides it.
  float orthographicSize() const;
  void SetOrthographicSize(float size) { m_orthographicSize = size; }
  /// View width over height; follows pixelWidth / pixelHeight until written.
  float aspect() const;
  void SetAspect(float aspect) { m_aspect = aspect; m_aspectSet = true; }
  void ResetAspect() { m_aspectSet = false; }
  float nearClipPlane() const { return m_near; }
  void SetNearClipPlane(float z) { m_near = z; }
  float farClipPlane() const { return m_far; }
  void SetFarClipPlane(float z) { m_far = z; }
  float depth() const { return m_depth; }
  void SetDepth(float depth) { m_depth = depth; }
  CameraClearFlags clearFlags() const { return m_clearFlags; }
  void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
  Color backgroundColor() const { return m_backgroundColor; }
  void SetBackgroundColor(Color color) { m_backgroundColor = color; }
  std::uint32_t cullingMask() const { return m_cullingMask.value; }
  void SetCullingMask(std::uint32_t mask) { m_cullingMask.value = mask; }
  /// Layers the UI picks through this camera.
  std::uint32_t eventMask() const { return m_eventMask.value; }
  void SetEventMask(std::uint32_t mask) { m_eventMask.value = mask; }
  /// The normalised viewport rectangle: x, y, width, height in 0..1 of the screen.
  Rect rect() const { return Rect(m_rect.x, m_rect.y, m_rect.z, m_rect.w); }
  void SetRect(const Rect& rect) { m_rect = Vec4(rect.x, rect.y, rect.width, rect.height); }
  /// The viewport in screen pixels.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  bool enabled() const { return IsEnabled(); }
  void SetEnabled(bool enabled) { Component::SetEnabled(enabled); }

  /// True when size and aspect are positive and finite: only then does the camera draw and convert.
  /// Otherwise it warns once and conversions give the camera's position.
  bool HasValidProjection() const;

  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// From the near plane, along the camera's forward axis.
  CameraRay ScreenPointToRay(Vec3 screen) const;
  CameraRay ViewportPointToRay(Vec3 viewport) const;

  /// The world box the camera sees in x and y (z unbounded), for culling.
  void ViewBox(float& xMin, float& yMin, float& xMax, float& yMax) const;

  /// Creation order among cameras (ties of depth).
  int CreationOrder() const { return InstanceId(); }

private:
  bool CheckProjection() const;   // HasValidProjection, warning once when not

  bool m_orthographic = true;
  float m_orthographicSize = 5.0f;   // world units, half the view height
  float m_aspect = 16.0f / 9.0f;
  bool m_aspectSet = false;
  float m_near = 0.3f;
  float m_far = 1000.0f;
  float m_depth = 0.0f;
  CameraClearFlags m_clearFlags = CameraClearFlags::SolidColor;
  Color m_backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
  LayerMask m_cullingMask = LayerMask::Everything();
  LayerMask m_eventMask = LayerMask::Everything();
  Vec4 m_rect{0.0f, 0.0f, 1.0f, 1.0f};   // normalised x, y, width, height
  mutable bool m_warnedProjection = false;
  bool m_warnedPerspective = false;
};

}  // namespace engine
