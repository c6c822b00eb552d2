/*
 * Keeps a rectangle as corner points and measures its sides only when asked. Changing the corners
 * marks both cached lengths as unset, and the next read computes them again.
 */
#include "presentation/ui/rect3d.h"

#include <cmath>
#include <limits>

namespace game {

namespace {
// NaN marks a length as not measured, since zero is a valid length.
constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
}

float Rect3D::width() {
  if (std::isnan(m_width)) m_width = (m_tr - m_tl).Length();
  return m_width;
}

float Rect3D::height() {
  if (std::isnan(m_height)) m_height = (m_bl - m_tl).Length();
  return m_height;
}

void Rect3D::FromPoints(engine::Vec3 tl, engine::Vec3 tr, engine::Vec3 bl) {
  m_tl = tl;
  m_tr = tr;
  m_bl = bl;
  // Top-left (0, 2), top-right (3, 2) and bottom-left (0, 0) give bottom-right (3, 0).
  m_br = tr + bl - tl;
  m_width = kUnset;
  m_height = kUnset;
}

void Rect3D::FromRect(const engine::Rect& r) {
  FromPoints(engine::Vec3{r.XMin(), r.YMax(), 0.0f}, engine::Vec3{r.XMax(), r.YMax(), 0.0f},
             engine::Vec3{r.XMin(), r.YMin(), 0.0f});
}

engine::Rect Rect3D::GetRect() const { return engine::Rect::MinMax(m_bl.x, m_bl.y, m_tr.x, m_tl.y); }

void Rect3D::MultFast(const engine::Mat4& m) {
  m_tl = m.TransformPoint(m_tl);
  m_tr = m.TransformPoint(m_tr);
  m_bl = m.TransformPoint(m_bl);
  m_br = m.TransformPoint(m_br);
  // The matrix may scale, so the old lengths no longer hold.
  m_width = kUnset;
  m_height = kUnset;
}

Rect3D Rect3D::MultFast(const Rect3D& r, const engine::Mat4& m) {
  return Rect3D(m.TransformPoint(r.m_tl), m.TransformPoint(r.m_tr), m.TransformPoint(r.m_bl));
}

}  // namespace game
