#pragma once

#include "engine/core/math/vec3.h"
#include "engine/physics/collider.h"

namespace engine {

class FieldSink;

/// A stadium in the gameplay plane: `height` long along its `direction` (0 = x, 1 = y), ends
/// rounded by `radius`. The radius scales with the larger absolute scale across the axis, the
/// height with the scale along it.
class CapsuleCollider final : public Collider {
public:
  static constexpr int X_AXIS = 0;
  static constexpr int Y_AXIS = 1;

  void Fields(FieldSink& f);

  Vec3 Center() const { return m_center; }
  void SetCenter(Vec3 center);
  float Radius() const { return m_radius; }
  void SetRadius(float radius);
  float Height() const { return m_height; }
  void SetHeight(float height);
  int Direction() const { return m_direction; }
  /// 0 (x) or 1 (y); anything else is logged and ignored.
  void SetDirection(int direction);

protected:
  void Awake() override;
  void BuildShape(const Mat4& world, Vec3 lossyScale, WorldShape& out) const override;

private:
  Vec3 m_center{};          // local units
  float m_radius = 0.5f;    // local units
  float m_height = 2.0f;    // local units, end to end
  int m_direction = Y_AXIS;
};

}  // namespace engine
