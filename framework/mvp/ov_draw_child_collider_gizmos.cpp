/*
 * Each frame, while debug drawing is enabled, gathers the colliders under its object, turns each
 * into eight corners and draws the twelve edges between them.
 */
#include "framework/mvp/ov_draw_child_collider_gizmos.h"

#include <array>

#include "engine/core/scene/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/debug_draw.h"

namespace game {

namespace {

void WireBox(const std::array<engine::Vec3, 8>& c, engine::Color color) {
  // The two ends of an edge differ in exactly one bit of the corner index: 1 and 3 differ only in
  // y.
  static constexpr int EDGES[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                       {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (const auto& e : EDGES) engine::DebugDraw::Line(c[e[0]], c[e[1]], color);
}

std::array<engine::Vec3, 8> Corners(engine::Vec3 min, engine::Vec3 max) {
  std::array<engine::Vec3, 8> c;
  // Bits 0, 1 and 2 of i pick max over min for x, y and z: corner 5 is (max.x, min.y, max.z).
  for (int i = 0; i < 8; ++i) {
    c[i] = engine::Vec3{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
  }
  return c;
}

}  // namespace

void OvDrawChildColliderGizmos::LateUpdate() {
  if (!engine::DebugDraw::Enabled()) return;
  m_colliders.clear();
  Object().GetComponentsInChildren(m_colliders, false);
  for (engine::Collider* collider : m_colliders) {
    if (auto* box = dynamic_cast<engine::BoxCollider*>(collider)) {
      const engine::Vec3 half = box->Size() * 0.5f;
      std::array<engine::Vec3, 8> c = Corners(box->Center() - half, box->Center() + half);
      // Transforming each corner keeps a rotated box rotated; other colliders show only their
      // bounds.
      for (engine::Vec3& p : c) p = box->GetTransform().TransformPoint(p);
      WireBox(c, m_color);
    } else {
      const engine::Bounds b = collider->GetBounds();
      WireBox(Corners(b.Min(), b.Max()), m_color);
    }
  }
}

}  // namespace game
