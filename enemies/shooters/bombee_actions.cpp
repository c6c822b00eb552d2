/*
 * Decides when a Bombee may shoot and fires its volleys. The idle state finishes once its minimum
 * time is over and the hero passes a visibility and range check; the attack state applies the same
 * range test each frame before it looks at its shot timer. Shoot is handed over as a callback, on
 * entry and at each attack, and aims only when it is called. The trigger holder is set up on
 * entry, told when the state is left and released when the machine stops.
 */
#include "enemies/shooters/bombee_actions.h"

#include <cmath>

#include "core/base/kinematics/real_time_text.h"
#include "core/characters/character_sfx.h"
#include "core/contracts/i_quib.h"
#include "core/projectiles/projectile.h"
#include "enemies/actions/shooting/action_templates.h"
#include "enemies/core/npc.h"
#include "enemies/shooters/volley.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/var_type.h"
#include "presentation/anim/anim.h"

namespace game {
namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;

}  // namespace

// The range is read from the graph on the first call and kept squared, so later changes to the
// variable do not reach this action. A range of 5 is kept as 25; a hero offset by (3, 4) also
// gives 25 and is just out of range.
bool BombeeAction::quibInRange() {
  if (!m_init) {
    m_init = true;
    engine::fsm::Variable* range = nullptr;
    if (auto* fsm = Owner().GetComponent<engine::Fsm>()) range = fsm->FindVariable(_attackRangeFsmFloatName);
    // A missing variable or one of another type leaves a squared range of zero, which no distance
    // is below, so the hero is never in range. The error is logged once, as m_init is already set.
    if (range == nullptr || range->type() != engine::fsm::VarTypeOf<float>::value) {
      engine::Log::Error(RealTimeText() + " Bombee is missing the FsmFloat variable attackRange");
      squaredAttackRange = 0.0f;
    } else {
      const float r = range->Get<float>();
      squaredAttackRange = r * r;
    }
  }
  IQuib* hero = IQuib::instance();
  if (hero == nullptr) return false;
  const engine::Vec2 heroAt = hero->quibTransform().Position().XY();
  const engine::Vec2 offset = heroAt - Owner().GetTransform().Position().XY();
  if (offset.SqrLength() >= squaredAttackRange) return false;
  const float length = offset.Length();
  // A hero exactly on the Bombee has no direction, and the division below needs a length above
  // zero.
  if (length <= 0.0f) return false;
  // The angle from world up; a hero within the cone above the Bombee, its edge included, is out of range.
  const float cosine = std::fmin(1.0f, std::fmax(-1.0f, offset.y / length));
  // An offset of (1, 2) lies about 26.6 degrees from up and fails; (2, 2) lies at 45 degrees and
  // passes, as does a hero straight below at 180.
  return std::acos(cosine) > _minDegreesFromVertical * DEGREES_TO_RADIANS;
}

// --- BombeeAttackAction ---

void BombeeAttackAction::Fields(engine::FieldSink& f) {
  f.Add("m_consecutiveAttacks", m_consecutiveAttacks);
  f.Add("m_timeBetweenAttacks", m_timeBetweenAttacks);
  f.Add("m_spawnPoint", m_spawnPoint);
  f.Add("m_attackEventTag", m_attackEventTag);
  f.Add("m_projectileSpeed", m_projectileSpeed);
  f.Add("m_projectileTemplate", m_projectileTemplate);
}

void BombeeAttackAction::OnEnter() {
  const std::string check = " Please check the FSM on Bombee's movement controller.";
  // Bad settings are logged but do not end the action. With a count of zero or less the first
  // attack still starts, because DoUpdate compares the count after starting it.
  if (m_consecutiveAttacks.IsNone() || m_consecutiveAttacks.Get() <= 0) {
    engine::Log::Error(RealTimeText() + " Bombee consecutive attacks is not set up properly." + check);
  }
  if (m_timeBetweenAttacks.IsNone() || m_timeBetweenAttacks.Get() <= 0.0f) {
    engine::Log::Error(RealTimeText() + " Bombee time between attacks is not set up properly." + check);
  }
  // Without a template there is nothing to fire; the clips and counts still run.
  Projectile* templ = m_projectileTemplate.IsNone() ? nullptr : TemplateComponentOf<Projectile>(m_projectileTemplate.Get());
  if (templ == nullptr) engine::Log::Error(RealTimeText() + " Bombee projectile template is not set up properly." + check);
  projectileTemplate = engine::Ref<Projectile>(templ);
  m_speed = m_projectileSpeed.IsNone() ? 0.0f : m_projectileSpeed.Get();
  m_spawnPointObject = m_spawnPoint.IsNone() ? engine::Ref<engine::SceneObject>() : m_spawnPoint.Get().object;

  elapsedTime = 0.0f;
  completedAttacks = 0;
  m_boneAnimation = engine::Ref<engine::bone::BoneRig>(HoldVolleyTrigger(*this, m_trigger, m_attackEventTag, [this] { Shoot(); }));
}

void BombeeAttackAction::DoUpdate() {
  // Returning before the timer check leaves elapsedTime as it is while the hero is out of range,
  // so the wait resumes where it stood.
  if (!quibInRange()) return;
  if (!VolleyAttackDue(elapsedTime, m_timeBetweenAttacks.IsNone() ? 0.0f : m_timeBetweenAttacks.Get())) return;
  StartVolleyAttack(*this, true, m_attackEventTag, m_boneAnimation.Get() != nullptr, m_trigger, [this] { Shoot(); });
  ++completedAttacks;
  // The count goes up when an attack starts, not when its shot leaves: with three attacks the
  // state finishes on starting the third.
  if (completedAttacks >= (m_consecutiveAttacks.IsNone() ? 0 : m_consecutiveAttacks.Get())) Finish();
}

void BombeeAttackAction::Shoot() {
  Npc* npc = parent();
  if (npc == nullptr) return;
  if (CharacterSfx* sfx = npc->characterSfx()) sfx->Attack();
  Projectile* templ = projectileTemplate.Get();
  if (templ == nullptr) return;
  engine::Vec3 start = Owner().GetTransform().Position();
  if (engine::SceneObject* point = m_spawnPointObject.Get()) start = point->GetTransform().Position();
  start.z = 0.0f;
  engine::Vec2 velocity{};
  // The aim is taken at the moment of the shot. Normalizing first makes the speed independent of
  // distance: at speed 6 an offset of (3, 4) gives (3.6, 4.8). Without a hero the shot is launched
  // with zero velocity.
  if (IQuib* hero = IQuib::instance()) velocity = (hero->quibTransform().Position() - start).XY().Normalized() * m_speed;
  LaunchVolleyShot(*templ, start, *npc, velocity);
}

// Leaving the state does not release the trigger outright, since the last shot may still be due; a
// stopped machine does release it.
void BombeeAttackAction::OnExit() { m_trigger.StateLeft(); }

void BombeeAttackAction::OnMachineStopped() { m_trigger.Release(); }

// --- BombeeIdleAction ---

void BombeeIdleAction::Fields(engine::FieldSink& f) { f.Add("m_minimumIdleTime", m_minimumIdleTime); }

void BombeeIdleAction::OnEnter() {
  if (m_minimumIdleTime.IsNone() || m_minimumIdleTime.Get() <= 0.0f) {
    engine::Log::Error(RealTimeText() +
                       " Minimum Idle Time for Bombee is not set properly. Please check the FSM on its movement controller.");
    Finish();
  }
  if (Npc* npc = parent()) {
    engine::Transform& t = npc->GetTransform();
    engine::Vec3 at = t.Position();
    at.z = 0.0f;
    t.SetPosition(at);
  }
  elapsedTime = 0.0f;
  if (Anim* anim = characterAnimation()) anim->Queue("idle");
}

void BombeeIdleAction::DoUpdate() {
  elapsedTime += engine::Time::deltaTime();
  const float minimum = m_minimumIdleTime.IsNone() ? 0.0f : m_minimumIdleTime.Get();
  // The minimum is a floor, not a deadline: after it the wait goes on until visibility and range
  // hold in the same frame. The range test stands last, so the graph's variable is not looked up
  // before then.
  if (elapsedTime >= minimum && isVisible() && quibInRange()) Finish();
}

}  // namespace game
