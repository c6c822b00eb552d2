/*
 * Adds the swamp boss's own rules to the common enemy for its three phases. In each phase a hit
 * first meets the invulnerability window: inside it the hit is dropped, otherwise the window
 * restarts and the base class handles the damage. The first phase can also die through its eye
 * health, and it notes contact with the hero. The waiting half collects two death ids from the
 * event bus and then signals its movement machine.
 */
#include "enemies/bosses/swamp/swamp_boss_npcs.h"

#include "core/characters/movement_controller.h"
#include "core/contracts/i_quib.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/fsm/fsm.h"
#include "engine/physics/collider.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "objects/paths/waypoint_manager.h"

namespace game {
namespace {

/// The enemy's movement state machine: on its movement object, the one the graph runs on.
engine::Fsm* MovementMachine(Npc& npc) {
  MovementController* movement = npc.movementController();
  return movement != nullptr ? movement->movementFsm() : nullptr;
}

}  // namespace

// --- first phase ---

void SwampBossPhase1Npc::Fields(engine::FieldSink& f) {
  Npc::Fields(f);
  f.Add("counterClockwisePath", counterClockwisePath);
  f.Add("clockwisePath", clockwisePath);
  f.Add("pathRightBeastMode", pathRightBeastMode);
  f.Add("pathLeftBeastMode", pathLeftBeastMode);
  f.Add("pathRightNormalMode", pathRightNormalMode);
  f.Add("pathLeftNormalMode", pathLeftNormalMode);
  f.Add("m_eyeHealth", m_eyeHealth);
  f.Add("didHitQuib", didHitQuib);
  m_window.Fields(f);
}

void SwampBossPhase1Npc::TakeDamage(engine::Vec2 sourceWorldPosition, float damage) {
  // Hits from the hit box arrive here too, since the base overload taking a source forwards to
  // this one. The window is restarted before the damage is handled, so a second hit set off by the
  // first is already ignored.
  if (m_window.Ignores()) return;
  m_window.Restart(*this);
  Npc::TakeDamage(sourceWorldPosition, damage);
}

void SwampBossPhase1Npc::OnTriggerEnter(engine::Collider& other) {
  engine::Log::Info(Name() + " trigger entered by " + other.Object().Name());
  if (other.Object().GetComponent<IQuib>() == nullptr) return;
  // Nothing in this class sets it back to false.
  didHitQuib = true;
  engine::Log::Info("Hit Quib");
}

void SwampBossPhase1Npc::SetEyeHealth(int value) {
  m_eyeHealth = value;
  // StartDeath bypasses both the window and the sheet's invincibility, so the eye can end a boss
  // whose ordinary health cannot be hurt. Storing 0 again while it is dying gives no second
  // reward.
  if (value == 0) StartDeath(true);
}

void SwampBossPhase1Npc::SetIsInvulnerable(bool value) {
  if (value) {
    m_window.Restart(*this);
  } else {
    // The timer may still be running; all it can do is clear a flag that is already clear, and the
    // next Restart stops it first.
    m_window.m_isInvulnerable = false;
  }
}

// --- second phase, the waiting half ---

void SwampBossPhase2ANpc::Fields(engine::FieldSink& f) {
  Npc::Fields(f);
  f.Add("isSwampBossPhase2ADead", isSwampBossPhase2ADead);
  f.Add("isSwampBossPhase2BDead", isSwampBossPhase2BDead);
  m_window.Fields(f);
}

void SwampBossPhase2ANpc::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Npc::OnInit(parameters);
  // Comes after the base set-up, so a reused instance gets a fresh window whatever state its last
  // life left. The time counts from placement.
  m_window.Restart(*this);
}

void SwampBossPhase2ANpc::OnEnable() {
  Npc::OnEnable();
  // The ids are heard only between OnEnable and OnDisable; one raised outside that span is not
  // noted.
  EventBus::instance().AddListener<IdEvent>(*this, &SwampBossPhase2ANpc::OnSwampIdEvent);
}

void SwampBossPhase2ANpc::OnDisable() {
  EventBus::instance().RemoveListener<IdEvent>(*this, &SwampBossPhase2ANpc::OnSwampIdEvent);
  Npc::OnDisable();
}

void SwampBossPhase2ANpc::TakeDamage(engine::Vec2 sourceWorldPosition, float damage) {
  if (m_window.Ignores()) return;
  m_window.Restart(*this);
  Npc::TakeDamage(sourceWorldPosition, damage);
}

void SwampBossPhase2ANpc::SetIsInvulnerable(bool value) {
  if (value) {
    m_window.Restart(*this);
  } else {
    m_window.m_isInvulnerable = false;
  }
}

void SwampBossPhase2ANpc::OnSwampIdEvent(const IdEvent& e) {
  // The ids may come in either order. The first sets its flag and stops at the check below; the
  // second completes the pair and sends BOTH_DEAD.
  if (e.eventId() == PHASE_2A_DEAD) isSwampBossPhase2ADead = true;
  if (e.eventId() == PHASE_2B_DEAD) isSwampBossPhase2BDead = true;
  // Every id heard once both are in says it again: the graph listens for it in one state only.
  if (!isSwampBossPhase2ADead || !isSwampBossPhase2BDead) return;
  // Without a movement machine nothing is sent, but both flags stay set.
  if (engine::Fsm* machine = MovementMachine(*this)) machine->SendEvent(BOTH_DEAD);
}

// --- third phase ---

void SwampBossPhase3Npc::Fields(engine::FieldSink& f) {
  Npc::Fields(f);
  m_window.Fields(f);
}

void SwampBossPhase3Npc::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Npc::OnInit(parameters);
  // As in the waiting half, the window opens only once the base set-up is done.
  m_window.Restart(*this);
}

void SwampBossPhase3Npc::TakeDamage(engine::Vec2 sourceWorldPosition, float damage) {
  if (m_window.Ignores()) return;
  m_window.Restart(*this);
  Npc::TakeDamage(sourceWorldPosition, damage);
}

void SwampBossPhase3Npc::SetIsInvulnerable(bool value) {
  if (value) {
    m_window.Restart(*this);
  } else {
    m_window.m_isInvulnerable = false;
  }
}

}  // namespace game
