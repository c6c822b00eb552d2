/*
 * Moves the shot around its parent by writing its local position every unpaused frame, so while it
 * orbits the path comes from angle and radius and not from the body. StopOrbiting ends those
 * writes, and the next launch starts them again. The body's velocity is recorded apart from
 * m_velocity, for use after a pause.
 */
#include "core/projectiles/orbiting_projectile.h"

#include <cmath>
#include <numbers>

#include "core/base/game_time.h"
#include "core/base/visual/scale_animators.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/tweener_kinds.h"
#include "framework/events/pause_event.h"

namespace game {

void OrbitingProjectile::Fields(engine::FieldSink& f) {
  Projectile::Fields(f);
  f.Add("oscillateScaleComponent", oscillateScaleComponent);
  f.Add("radius", radius);
  f.Add("angle", angle);
  f.Add("clockwise", clockwise);
  f.Add("orbTag", orbTag);
}

void OrbitingProjectile::Awake() {
  m_originalLocalScale = GetTransform().LocalScale();
  if (oscillateScaleComponent.Get() == nullptr) {
    oscillateScaleComponent = engine::Ref<OscillateScale>(GetComponent<OscillateScale>());
  }
}

void OrbitingProjectile::OnInitialize() {
  m_oribiting = true;
  if (OscillateScale* oscillate = oscillateScaleComponent.Get()) oscillate->SetEnabled(true);
  if (auto* tweener = GetComponent<engine::ui::ScaleTweener>()) tweener->SetEnabled(false);
  // OnInitialize runs after Init has mirrored a left-flying shot, so this also replaces that
  // negative x scale with the scale read in Awake.
  GetTransform().SetLocalScale(m_originalLocalScale);
}

void OrbitingProjectile::DoOnUpdate() {
  Projectile::DoOnUpdate();
  if (m_oribiting) {
    rotateWithVelocity = false;
    GetTransform().SetRotation(engine::Quat::Identity());
    // Degrees: a launch speed of 6 adds 60 per second, a full turn in 6 seconds.
    angle += GameTime::deltaTime() * m_velocity.Length() * 10.0f;
    const float a = angle * std::numbers::pi_v<float> / 180.0f;
    const engine::Vec3 local = clockwise ? engine::Vec3{radius * std::cos(a), radius * std::sin(a), 0}
                                         : engine::Vec3{radius * std::sin(a), radius * std::cos(a), 0};
    GetTransform().SetLocalPosition(local);
  }
  if (engine::Rigidbody* body = Body()) m_storedVelocity = body->Velocity();
}

void OrbitingProjectile::HandlePauseEvent(const PauseEvent& e) {
  if (e.paused()) {
    // Freeze zeroes the body's velocity, so a second pause event reading it again would overwrite
    // the stored value with zero.
    if (engine::Rigidbody* body = Body(); body != nullptr && !frozen()) m_storedVelocity = body->Velocity();
    Freeze();
  } else {
    Thaw({m_storedVelocity.x, m_storedVelocity.y});
  }
}

}  // namespace game
