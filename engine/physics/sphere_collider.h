#pragma once

#include "engine/core/math/vec3.h"
#include "engine/physics/collider.h"

namespace engine {

class FieldSink;

/// A circle in the gameplay plane around `center`; its world radius is `radius` times the
/// larger of |scale x| and |scale y|.
class SphereCollider final : public Collider {
public:
  void Fields(FieldSink& f);

  Vec3 Center() const { return m_center; }
  void SetCenter(Vec3 center);
  float Radius() const { return m_radius; }
  void SetRadius(float radius);

protected:
  void BuildShape(const Mat4& world, Vec3 lossyScale, WorldShape& out) const override;

private:
  Vec3 m_center{};        // local units
  float m_radius = 0.5f;  // local units
};

}  // namespace engine
