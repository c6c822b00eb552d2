#pragma once

#include <vector>

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/physics/physics_types.h"

namespace engine {
class FieldSink;
}

namespace game {

/// A fan of parallel rays along its object's up axis that looks for the hero's controller; terrain hides
/// the hero behind it.
class RaycastGroup final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);

  /// The nearest hit on the hero's controller over all rays; false when none.
  bool RaycastForQuib(engine::RaycastHit& hit);
  /// ceil(m_width / m_deltaWidth) + 1 rays; one ray when the spacing is 0 or less (the count would be
  /// unbounded).
  int RayCount() const;
  /// Hits on the hero's controller along one ray, up to the first terrain hit within twice the main
  /// camera's orthographic size.
  void GetHits(engine::Vec3 origin, engine::Vec3 direction, std::vector<engine::RaycastHit>& hits) const;
  /// The nearest of all hits (a later one only when strictly nearer); `closest` starts cleared.
  static bool GetClosestQuibHit(const std::vector<std::vector<engine::RaycastHit>>& hitsPerRay,
                                engine::RaycastHit& closest);

  float m_width = 0.0f;
  float m_deltaWidth = 0.0f;

private:
  std::vector<std::vector<engine::RaycastHit>> m_hitsPerRay;  // reused
};

/// Collider utilities for level objects.
struct PhysicsHelper {
  /// Every collider on the object and below it (inactive ones too) becomes a trigger.
  static void SetAllChildrenToTrigger(engine::Transform* transform);
};

}  // namespace game
