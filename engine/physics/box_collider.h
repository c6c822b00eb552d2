#pragma once

#include "engine/core/math/vec3.h"
#include "engine/physics/collider.h"

namespace engine {

class FieldSink;

/// A rectangle in the gameplay plane: `size` x, y around `center`, turned, mirrored and scaled
/// with its object. Size z only gives the bounds their depth; a size z of 0 works.
class BoxCollider final : public Collider {
public:
  void Fields(FieldSink& f);

  Vec3 Center() const { return m_center; }
  /// Rebuilds the shape at once.
  void SetCenter(Vec3 center);
  Vec3 Size() const { return m_size; }
  void SetSize(Vec3 size);

protected:
  void BuildShape(const Mat4& world, Vec3 lossyScale, WorldShape& out) const override;

private:
  Vec3 m_center{};               // local units
  Vec3 m_size{1.0f, 1.0f, 1.0f};  // local units, full width, height and depth
};

}  // namespace engine
