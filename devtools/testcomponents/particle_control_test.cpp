/*
 * Each frame the live particles are copied into a buffer, their velocities are turned towards the
 * target, and the buffer is written back to the system. The turn allowed in a frame is
 * angleModifier times the frame time, and angleModifier grows even while there is nothing to
 * steer.
 */
#include "devtools/testcomponents/particle_control_test.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/core/util/type_name.h"

namespace game {
namespace {

std::string Text(engine::Vec3 v) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z); }

}  // namespace

void ParticleControlTest::Fields(engine::FieldSink& f) {
  f.Add("test", test);
  f.Add("target", target);
  f.Add("angleModifier", angleModifier);
}

void ParticleControlTest::Start() {
  m_particles.reserve(MAX_PARTICLES);
  if (engine::ParticleSystem* system = test.Get()) system->Play();
}

engine::Vec3 ParticleControlTest::RotateTowards(engine::Vec3 current, engine::Vec3 target, float maxRadians) {
  const float length = current.Length();
  const float targetLength = target.Length();
  // A zero vector has no direction to turn from or to. Written as negated tests, these also catch
  // a length that is not a number.
  if (!(length > 0.0f) || !(targetLength > 0.0f)) return current;
  const engine::Vec3 from = current * (1.0f / length);
  const engine::Vec3 to = target * (1.0f / targetLength);
  // Rounding can put the dot product of two unit vectors just outside -1 to 1, where acos has no
  // result.
  const float angle = std::acos(std::clamp(engine::Dot(from, to), -1.0f, 1.0f));
  // The sine is the divisor further down, so an angle close to 180 degrees must leave here.
  if (angle <= maxRadians || !(std::sin(angle) > 1e-6f)) {
    // Within reach, or pointing straight away (no plane to turn in): as far as it may go.
    return (angle <= maxRadians ? to : from) * length;
  }
  const float t = maxRadians / angle;
  const float s = std::sin(angle);
  // Spherical interpolation: with 90 degrees between the two and 30 allowed, t is 1/3 and the
  // weights are sin 60 = 0.866 and sin 30 = 0.5, which gives a direction 30 degrees away from
  // `from`.
  const engine::Vec3 turned = from * (std::sin((1.0f - t) * angle) / s) + to * (std::sin(t * angle) / s);
  return turned.Normalized() * length;
}

void ParticleControlTest::Update() {
  const float dt = engine::Time::deltaTime();
  engine::ParticleSystem* system = test.Get();
  engine::SceneObject* aim = target.Get();
  if (system != nullptr && aim != nullptr) {
    const int count = std::min(system->GetParticles(m_particles), MAX_PARTICLES);
    const engine::Vec3 own = GetTransform().Position();
    const engine::Vec3 goal = aim->GetTransform().Position();
    const std::string prefix = fmt::format("[{}{}] particle.position: ", engine::Time::time(),
                                           engine::SimpleTypeName<ParticleControlTest>());
    for (int i = 0; i < count; ++i) {
      engine::Particle& p = m_particles[static_cast<std::size_t>(i)];
      // The particle's position is taken as an offset from this object, so the object's position
      // is added before it is compared with the goal.
      const engine::Vec3 towards = goal - (p.position + own);
      p.velocity = RotateTowards(p.velocity, towards, angleModifier * dt).Normalized() * SPEED;
      engine::Log::Info(prefix + Text(p.position) + ", target.position: " + Text(goal) + ", targetAngle: " +
                        Text(towards));
    }
    system->SetParticles(m_particles, count);
  }
  // Starting from 0, it stands at 1 after one second, which allows 0.02 radians in a frame of 0.02
  // s.
  angleModifier += dt;
  if (engine::Time::time() > NO_GRAVITY_AFTER) {
    if (engine::ParticleSystem* own = GetComponent<engine::ParticleSystem>()) own->SetGravityModifier(0.0f);
  }
}

}  // namespace game
