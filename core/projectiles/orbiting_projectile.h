#pragma once

#include <string>

#include "core/projectiles/projectile.h"
#include "engine/core/math/vec3.h"
#include "engine/core/scene/ref.h"

namespace game {

class OscillateScale;

/// A shot that circles the object it is attached to (orb-attaching enemies, an orbit attack) until
/// StopOrbiting lets it fly off. The angle advances by game-clock time times its speed.
class OrbitingProjectile final : public Projectile {
public:
  void Fields(engine::FieldSink& f);

  void Awake() override;
  void DoOnUpdate() override;
  void HandlePauseEvent(const PauseEvent& e) override;

  void StopOrbiting() { m_oribiting = false; }
  bool IsOrbiting() const { return m_oribiting; }
  /// The launch velocity.
  engine::Vec2 GetVelocity() const { return m_velocity; }

  engine::Ref<OscillateScale> oscillateScaleComponent;
  float radius = 0.0f;       // world units from the parent
  float angle = 0.0f;        // degrees
  bool clockwise = false;
  std::string orbTag;

protected:
  void OnInitialize() override;

private:
  bool m_oribiting = true;
  engine::Vec3 m_storedVelocity{};      // the body's velocity, stored each frame and across a pause
  engine::Vec3 m_originalLocalScale{1, 1, 1};
};

}  // namespace game
