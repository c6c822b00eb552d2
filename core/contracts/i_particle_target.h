#pragma once

namespace engine {
class Transform;
}

namespace game {

/// The particle attractor of a scene object: pulls its particles toward a target transform each frame.
/// Implemented by the world subsystem's particle target component.
class IParticleTarget {
public:
  virtual ~IParticleTarget() = default;
  virtual void SetTargetTransform(engine::Transform* target) = 0;
};

}  // namespace game
