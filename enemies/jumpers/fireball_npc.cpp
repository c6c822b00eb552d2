/*
 * Shows a marker where a leaping fireball will break the lava's surface. Initialisation makes the
 * marker once, detaches it from the enemy and starts a routine that places it every frame until
 * the warning time is over. The fireball is pooled, so removal attaches the marker to it again and
 * the next initialisation detaches the same one. Destruction has to remove a marker that is still
 * detached.
 */
#include "enemies/jumpers/fireball_npc.h"

#include <cmath>

#include "core/base/game_time.h"
#include "core/base/pool/template_pool.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "objects/liquids/lava.h"

namespace game {

// Gives the seconds until a leap first reaches `rise`, or nothing without gravity or when the leap
// is too slow. With gravity 10, launch speed 20 and rise 15, the discriminant is 400 - 300 = 100
// and the result (20 - 10) / 10 = 1 second.
std::optional<float> FireballBreakTime(float launchSpeed, float rise) {
  const float g = std::abs(engine::Physics::Gravity().y);
  if (g <= 0.0f) return std::nullopt;
  // Height over time is V·t − g·t²/2; its smaller root is the moment the hop first gets there.
  const float discriminant = launchSpeed * launchSpeed - 2.0f * rise * g;
  // Exactly zero is still valid: the leap just touches that height at its peak.
  if (discriminant < 0.0f) return std::nullopt;
  return (launchSpeed - std::sqrt(discriminant)) / g;
}

void FireballNpc::Fields(engine::FieldSink& f) {
  JumpingNpc::Fields(f);
  f.Add("fireballWarningTemplate", fireballWarningTemplate);
  f.Add("lavaLayerMask", lavaLayerMask);
}

void FireballNpc::OnInit(const std::vector<DoodadParameters*>* parameters) {
  JumpingNpc::OnInit(parameters);
  // The reference outlives a trip through the pool, so a reused fireball skips the instantiation.
  if (fireballWarningInstance.Get() == nullptr) {
    engine::SceneObject* made = fireballWarningTemplate.Get() != nullptr
                                    ? engine::Instantiate(fireballWarningTemplate, &Object())
                                    : nullptr;
    if (made == nullptr) {
      engine::Log::Warning("Fireball " + npcId() + ": no fireballWarningTemplate, so no warning shows");
    } else {
      made->GetTransform().SetLocalPosition({0, 0, 0});
      made->GetTransform().SetLocalScale({1, 1, 1});
      // Detached so that the marker does not ride along with the leap.
      made->GetTransform().SetParent(nullptr);
      fireballWarningInstance = engine::Ref<engine::SceneObject>(made);
      particleSystems.clear();
      for (engine::ParticleSystem* p : made->GetComponentsInChildren<engine::ParticleSystem>(true))
        particleSystems.emplace_back(p);
    }
  } else {
    fireballWarningInstance.Get()->GetTransform().SetParent(nullptr);
  }
  for (const engine::Ref<engine::ParticleSystem>& p : particleSystems)
    if (p.Get() != nullptr) p.Get()->Play();
  // A routine left from an earlier use would go on placing the marker and stop its particles on
  // its own clock.
  StopRoutine(m_warning);
  m_warning = StartRoutine(Warn(), "FireballWarning");
}

engine::Routine FireballNpc::Warn() {
  float elapsed = 0.0f;
  for (;;) {
    elapsed += GameTime::deltaTime();
    // Tested before placing, so the marker keeps its last position once time is up.
    if (elapsed >= WARNING_SECONDS) {
      for (const engine::Ref<engine::ParticleSystem>& p : particleSystems)
        if (p.Get() != nullptr) p.Get()->Stop();
      co_return;
    }
    PlaceWarning();
    co_await engine::NextFrame();
  }
}

void FireballNpc::PlaceWarning() {
  engine::SceneObject* warning = fireballWarningInstance.Get();
  if (warning == nullptr || jumpHeight <= 0.0f) return;
  const engine::Vec3 at = GetTransform().Position();
  std::vector<engine::RaycastHit> hits;
  // The ray covers just the height of the leap, from its peak down to the fireball: at y 2 with a
  // jump height of 6 it runs from 8 to 2.
  engine::Physics::RaycastAll({at.x, at.y + jumpHeight, at.z}, {0, -1, 0}, hits, jumpHeight, lavaLayerMask.value);
  for (const engine::RaycastHit& hit : hits) {
    engine::SceneObject* object = hit.Object();
    // The layer mask only narrows the search; the surface must also carry a Lava component.
    if (object == nullptr || object->GetComponent<Lava>() == nullptr) continue;
    const float rise = hit.point.y - at.y;
    const engine::Vec2 launch = JumpTakeOffVelocity(jumpHeight, horizontalJumpDistance);
    // A leap too low to reach the surface never breaks it: the marker stays where it was.
    const std::optional<float> t = FireballBreakTime(launch.y, rise);
    if (!t) return;
    // Sideways speed is taken as constant: from x 3 at 2 units a second, a break after 1 second
    // puts the marker at x 5.
    warning->GetTransform().SetPosition({at.x + launch.x * *t, at.y + rise, at.z});
    return;
  }
}

void FireballNpc::AttachWarning() {
  if (engine::SceneObject* warning = fireballWarningInstance.Get()) {
    warning->GetTransform().SetParent(&GetTransform());
    warning->GetTransform().SetLocalPosition({0, 0, 0});
    warning->GetTransform().SetLocalScale({1, 1, 1});
  }
}

void FireballNpc::DestroyNpc() {
  engine::Log::Info("Enemy removed: " + npcId());
  // Attached before the return to the pool, so the marker goes with its fireball.
  AttachWarning();
  TemplatePool::ReturnInSeconds(this, 0.1f);
}

void FireballNpc::OnDestroy() {
  JumpingNpc::OnDestroy();
  // Detached while the fireball is out, the warning would outlive it.
  engine::SceneObject* warning = fireballWarningInstance.Get();
  // A marker whose parent is the fireball is left to go with its parent.
  if (warning != nullptr && warning->GetTransform().Parent() != &GetTransform()) engine::Destroy(warning);
}

}  // namespace game
