/*
 * Applies a blast to whatever a physics sphere query finds around the object. Attack smashes
 * blocks and hits enemy boxes, while AttackQuib hurts the hero directly through IQuib, without a
 * hit box. Both refill m_found, so its contents matter only during one call.
 */
#include "core/combat/slam_detector.h"

#include "core/combat/hit_box.h"
#include "core/contracts/i_quib.h"
#include "core/contracts/i_smash_block.h"
#include "core/doodads/doodad.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/collider.h"
#include "engine/core/time/time.h"
#include "engine/physics/physics.h"

namespace game {
namespace {

constexpr std::uint32_t SLAM_MASK = 0x31000u;        // level-object triggers and solids, enemy hit boxes
constexpr std::uint32_t QUIB_CONTROLLER_MASK = 0x100000u;

}  // namespace

void SlamDetector::Fields(engine::FieldSink& f) {
  f.Add("m_radius", m_radius);
  f.Add("m_destroySmashBlocks", m_destroySmashBlocks);
  f.Add("m_damageEnemies", m_damageEnemies);
}

void SlamDetector::Attack(IDoodad* attacker) {
  m_found.clear();
  engine::Physics::OverlapSphere(GetTransform().Position(), m_radius, m_found, SLAM_MASK);
  for (engine::Collider* collider : m_found) {
    engine::SceneObject& o = collider->Object();
    // Either lookup ends as an ISmashBlock pointer, so one StartSmash call serves both kinds.
    ISmashBlock* block = m_destroySmashBlocks ? o.GetComponent<ISmashBlock>() : o.GetComponent<IDevoBlock>();
    if (block != nullptr) block->StartSmash(attacker, 0, 0);
    if (!m_damageEnemies) continue;
    // The box's takeDamageFromDevoBlast flag has to be tested here, because HitBox::TakeDamage
    // does not look at it.
    HitBox* box = o.GetComponent<HitBox>();
    // Credited to whoever slammed: an exploding enemy's blast is not the hero's kill, and its own hit
    // box sees it as a self-hit.
    if (box != nullptr && box->takeDamageFromDevoBlast) {
      box->TakeDamage(DamageData(attacker, DamageData::Method::DevoBlast, 1));
    }
  }
}

void SlamDetector::AttackQuib(IDoodad* attacker) {
  m_found.clear();
  const int count = engine::Physics::OverlapSphere(GetTransform().Position(), m_radius, m_found, QUIB_CONTROLLER_MASK);
  engine::Log::Info(engine::FormatFloat(engine::Time::realTime()) + " Slam Attack found " + std::to_string(count) + " colliders when attacking quib.");
  IQuib* quib = IQuib::instance();
  if (quib == nullptr) return;
  const engine::SceneObject& hero = quib->quibTransform().Object();
  for (engine::Collider* collider : m_found) {
    // Only the collider on the hero's own object counts; other objects caught by the mask are
    // passed over.
    if (&collider->Object() != &hero) continue;
    engine::Vec3 source{};
    // The attacker's depth is dropped, so the source lies at z 0; with no attacker it keeps its
    // default value.
    if (attacker != nullptr) source = {attacker->position().x, attacker->position().y, 0};
    quib->TakeDamage(source, 1);
  }
}

}  // namespace game
