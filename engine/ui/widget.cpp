/*
 * Maintains a widget's rectangle, its place in the UI world, its anchors and its matching box
 * collider. The rectangle follows from size, pivot and transform; localCorners computes it, and
 * worldCorners, the collider and the anchors all build on that. UpdateAnchors works the other way:
 * it finds world edges from the targets, then derives the size and position that produce them.
 * Enabling registers the widget, applies the anchors and fits the collider; disabling unregisters
 * it.
 */
#include "engine/ui/widget.h"

#include <algorithm>

#include "engine/core/math/scalar.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/panel.h"
#include "engine/ui/ui_world.h"

namespace engine::ui {

void AnchorPoint::Fields(FieldSink& f) {
  f.Add("target", target);
  f.Add("relative", relative);
  f.Add("absolute", absolute);
}

void Widget::Fields(FieldSink& f) {
  f.Add("color", m_color);
  f.Add("depth", m_depth);
  f.Add("width", m_width);
  f.Add("height", m_height);
  f.Add("pivot", m_pivot);
  f.Add("autoResizeCollider", m_autoResizeCollider);
  f.Add("leftAnchor", leftAnchor);
  f.Add("rightAnchor", rightAnchor);
  f.Add("bottomAnchor", bottomAnchor);
  f.Add("topAnchor", topAnchor);
  f.Add("anchorUpdate", m_anchorUpdate);
}

void Widget::OnEnable() {
  // The world is null when no Engine is alive, and registration is then skipped.
  if (UiWorld* world = UiWorld::Current()) world->Add(*this);
  if (HasAnchors()) UpdateAnchors();
  ResizeCollider();
}

void Widget::OnDisable() {
  if (UiWorld* world = UiWorld::Current()) world->Remove(*this);
}

void Widget::Update() {
  // In the other mode, anchors are not followed frame by frame; OnEnable applies them.
  if (m_anchorUpdate == AnchorUpdate::OnUpdate && HasAnchors()) UpdateAnchors();
}

void Widget::SetWidth(int width) {
  m_width = std::max(width, 0);
  ResizeCollider();
}

void Widget::SetHeight(int height) {
  m_height = std::max(height, 0);
  ResizeCollider();
}

void Widget::SetAutoResizeCollider(bool on) {
  m_autoResizeCollider = on;
  ResizeCollider();
}

// Order is bottom left, top left, top right, bottom right. Callers rely on 0 and 2 being opposite
// corners. A 100 by 40 size with a TopLeft pivot, offset (0, 1), spans x 0 to 100 and y -40 to 0.
std::array<Vec3, 4> Widget::localCorners() const {
  const Vec2 size = localSize();
  const Vec2 pivot = PivotOffset(m_pivot);
  const float x0 = -pivot.x * size.x;
  const float y0 = -pivot.y * size.y;
  const float x1 = x0 + size.x;
  const float y1 = y0 + size.y;
  return {Vec3{x0, y0, 0.0f}, Vec3{x0, y1, 0.0f}, Vec3{x1, y1, 0.0f}, Vec3{x1, y0, 0.0f}};
}

std::array<Vec3, 4> Widget::worldCorners() const {
  std::array<Vec3, 4> corners = localCorners();
  const Transform& t = GetTransform();
  for (Vec3& c : corners) c = t.TransformPoint(c);
  return corners;
}

Panel* Widget::panel() const { return Object().GetComponentInParent<Panel>(true); }

float Widget::finalAlpha() const {
  const Panel* p = panel();
  // Clamped because an alpha tween may write values outside 0 to 1.
  return Clamp01(m_color.a * (p != nullptr ? p->finalAlpha() : 1.0f));
}

void Widget::ResizeCollider() {
  // Size changes made before the widget is awake leave the collider alone; OnEnable calls this
  // again.
  if (!m_autoResizeCollider || !IsAwake()) return;
  BoxCollider* box = GetComponent<BoxCollider>();
  if (box == nullptr) return;
  const std::array<Vec3, 4> c = localCorners();
  // The centre is the midpoint of opposite corners: x 0 to 100 and y -40 to 0 give (50, -20). The
  // box keeps its own z centre and depth.
  box->SetCenter({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f, box->Center().z});
  box->SetSize({c[2].x - c[0].x, c[2].y - c[0].y, box->Size().z});
}

bool Widget::HasAnchors() const {
  return leftAnchor.target.IsAlive() || rightAnchor.target.IsAlive() || bottomAnchor.target.IsAlive() ||
         topAnchor.target.IsAlive();
}

namespace {

/// The world rectangle an anchor target offers: its widget's corners, or a camera's view.
bool TargetRect(const SceneObject& target, float& xMin, float& yMin, float& xMax, float& yMax) {
  // The camera is checked first, so an object with both a camera and a widget offers the camera's
  // view.
  if (const Camera* camera = target.GetComponent<Camera>()) {
    camera->ViewBox(xMin, yMin, xMax, yMax);
    return true;
  }
  if (const Widget* w = target.GetComponent<Widget>()) {
    const std::array<Vec3, 4> c = w->worldCorners();
    xMin = std::min(c[0].x, c[2].x);
    xMax = std::max(c[0].x, c[2].x);
    yMin = std::min(c[0].y, c[2].y);
    yMax = std::max(c[0].y, c[2].y);
    return true;
  }
  // A plain object offers a rectangle of no size, so `relative` has no effect and only the
  // absolute offset moves the edge.
  xMin = xMax = target.GetTransform().Position().x;
  yMin = yMax = target.GetTransform().Position().y;
  return true;
}

/// The world coordinate of an anchored edge; `horizontal` picks x, else y. False without a target.
bool Edge(const AnchorPoint& a, bool horizontal, float unitsPerWorld, float& out) {
  const SceneObject* target = a.target.Get();
  if (target == nullptr) return false;
  float xMin, yMin, xMax, yMax;
  TargetRect(*target, xMin, yMin, xMax, yMax);
  const float lo = horizontal ? xMin : yMin;
  const float hi = horizontal ? xMax : yMax;
  // With a world scale of 0.01, unitsPerWorld is 100. On a target from 0 to 4, relative 0.5 and
  // absolute 20 give 2 + 0.2 = 2.2.
  out = lo + (hi - lo) * a.relative + float(a.absolute) / unitsPerWorld;
  return true;
}

}  // namespace

void Widget::UpdateAnchors() {
  Transform& t = GetTransform();
  // UI units are the object's local units; the world scale converts an absolute offset to world units.
  const Vec3 scale = t.LossyScale();
  // The size of the scale is what counts, so a mirrored object works too; a zero scale becomes 1
  // to avoid dividing by zero.
  const float sx = scale.x != 0.0f ? std::fabs(scale.x) : 1.0f;
  const float sy = scale.y != 0.0f ? std::fabs(scale.y) : 1.0f;
  const std::array<Vec3, 4> c = worldCorners();
  // These start as the current edges, because Edge leaves its output untouched when it has no
  // target.
  float left = std::min(c[0].x, c[2].x), right = std::max(c[0].x, c[2].x);
  float bottom = std::min(c[0].y, c[2].y), top = std::max(c[0].y, c[2].y);
  const bool l = Edge(leftAnchor, true, 1.0f / sx, left);
  const bool r = Edge(rightAnchor, true, 1.0f / sx, right);
  const bool b = Edge(bottomAnchor, false, 1.0f / sy, bottom);
  const bool tp = Edge(topAnchor, false, 1.0f / sy, top);
  if (!l && !r && !b && !tp) return;
  // An edge without a target keeps the size: move it with the anchored one.
  const float w = std::max(c[0].x, c[2].x) - std::min(c[0].x, c[2].x);
  // Both sizes come from the old corners, since Edge may already have overwritten the edge
  // variables.
  const float h = std::max(c[0].y, c[2].y) - std::min(c[0].y, c[2].y);
  // With an old width of 2, a left edge anchored at 5 puts the right edge at 7. With both sides
  // anchored, the widget stretches instead.
  if (l && !r) right = left + w;
  if (r && !l) left = right - w;
  if (b && !tp) top = bottom + h;
  if (tp && !b) bottom = top - h;
  // Converts back to whole UI units: a span of 2 at scale 0.01 gives 200. Edges that have crossed
  // give 0, not a negative size.
  m_width = std::max(0, int(std::lround((right - left) / sx)));
  m_height = std::max(0, int(std::lround((top - bottom) / sy)));
  const Vec2 pivot = PivotOffset(m_pivot);
  const Vec3 p = t.Position();
  // The object sits at the pivot point of the new rectangle: edges 5 and 7 with a Center pivot
  // give x = 6. Depth in z is kept.
  t.SetPosition({left + (right - left) * pivot.x, bottom + (top - bottom) * pivot.y, p.z});
  ResizeCollider();
}

}  // namespace engine::ui
