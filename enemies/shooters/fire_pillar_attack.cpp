/*
 * Raises a row of pillars one at a time from a routine. StartAttack launches Attack, which waits
 * for SpawnPillars, then notifies listeners and destroys the object. SpawnPillars keeps calling
 * PlaceNext until it refuses, with a timed wait after each pillar.
 */
#include "enemies/shooters/fire_pillar_attack.h"

#include <cstdint>

#include "core/base/game_time.h"
#include "enemies/shooters/room_transform.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/physics.h"

namespace game {
namespace {

constexpr std::uint32_t TERRAIN_MASK = 1u << 10;
constexpr float GROUND_PROBE = 0.2f;

}  // namespace

void FirePillarAttack::Fields(engine::FieldSink& f) {
  f.Add("firePillarTemplate", firePillarTemplate);
  f.Add("maxPillarCount", maxPillarCount);
  f.Add("inBetweenDistance", inBetweenDistance);
  f.Add("timeInterval", timeInterval);
}

void FirePillarAttack::StartAttack() {
  StopAllRoutines();
  StartRoutine(Attack());
}

engine::Routine FirePillarAttack::Attack() {
  co_await SpawnPillars();
  // Listeners are told while this object still exists; one of them may already request its
  // destruction, hence the test below.
  AttackFinished.Invoke();
  // Nothing keeps a finished row: without this every attack would leave one behind in the room.
  if (!Object().IsDestroyRequested()) engine::Destroy(&Object());
}

engine::Routine FirePillarAttack::SpawnPillars() {
  while (PlaceNext()) {
    // The frame a pillar goes up counts toward the next one.
    m_timer = GameTime::deltaTime();
    // With frames of 0.25 s and an interval of 0.5 s, the next pillar comes one frame later.
    while (m_timer < timeInterval) {
      co_await engine::NextFrame();
      m_timer += GameTime::deltaTime();
    }
  }
}

bool FirePillarAttack::PlaceNext() {
  if (pillarCount >= maxPillarCount) return false;
  const engine::Transform& t = GetTransform();
  const float side = t.Right().x >= 0.0f ? 1.0f : -1.0f;
  engine::Vec3 at = t.Position();
  // The first pillar stands at the start; with a spacing of 1.5 facing left, the third stands 3 to
  // the left.
  at.x += side * static_cast<float>(pillarCount) * inBetweenDistance;
  // The ray starts at the row's own height, so ground more than 0.2 lower ends the row too.
  if (!engine::Physics::Raycast(at, engine::Vec3{0, -1, 0}, GROUND_PROBE, TERRAIN_MASK)) return false;
  engine::Transform* room = ActiveRoomTransform();
  engine::Instantiate(firePillarTemplate, at, engine::Quat::Identity(), room != nullptr ? &room->Object() : nullptr);
  ++pillarCount;
  return true;
}

}  // namespace game
