#pragma once

#include "engine/core/math/mat4.h"
#include "engine/core/math/rect.h"
#include "engine/core/math/vec3.h"

namespace game {

/// A rectangle with four corners in world or local space, used to clip widgets. Width and height are
/// measured along the top and left edges and cached until the corners change.
class Rect3D {
public:
  Rect3D() = default;
  Rect3D(engine::Vec3 tl, engine::Vec3 tr, engine::Vec3 bl) { FromPoints(tl, tr, bl); }
  explicit Rect3D(const engine::Rect& r) { FromRect(r); }

  engine::Vec3 topLeft() const { return m_tl; }
  engine::Vec3 topRight() const { return m_tr; }
  engine::Vec3 bottomLeft() const { return m_bl; }
  engine::Vec3 bottomRight() const { return m_br; }

  /// Distance from top-left to top-right.
  float width();
  /// Distance from top-left to bottom-left.
  float height();

  /// Stores the three corners; the bottom-right one is tr + bl - tl.
  void FromPoints(engine::Vec3 tl, engine::Vec3 tr, engine::Vec3 bl);
  void FromRect(const engine::Rect& r);
  /// The 2D rectangle from (bl.x, bl.y) to (tr.x, tl.y).
  engine::Rect GetRect() const;

  /// Moves all four corners through m as points.
  void MultFast(const engine::Mat4& m);
  /// A new rectangle from m applied to r's top-left, top-right and bottom-left (bottom-right derived again).
  static Rect3D MultFast(const Rect3D& r, const engine::Mat4& m);

private:
  engine::Vec3 m_tl{};
  engine::Vec3 m_tr{};
  engine::Vec3 m_bl{};
  engine::Vec3 m_br{};
  float m_width = 0.0f;
  float m_height = 0.0f;
};

}  // namespace game
