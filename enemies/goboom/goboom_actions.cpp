/*
 * Drives a goboom from waiting, through the chase, to being struck, batted away or blown up. Each
 * action handles one state and hands control on in one of two ways: by finishing, or by sending a
 * named event to the state machine on its owner. Being struck and exploding both switch off the
 * enemy's hits first, and the explosion deals its blast on entry but starts the death only at the
 * next update.
 */
#include "enemies/goboom/goboom_actions.h"

#include "core/characters/character_sheet.h"
#include "core/combat/combat_controller.h"
#include "core/combat/hit_box.h"
#include "core/combat/slam_detector.h"
#include "core/contracts/i_quib.h"
#include "core/controllers/base_controller.h"
#include "enemies/actions/shooting/action_templates.h"
#include "enemies/actions/spawning/spawned_copy.h"
#include "enemies/core/npc.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/fsm/fsm.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"

namespace game {
namespace {

constexpr const char* WEAPON = "weapon";

void SwitchOffHits(Npc* npc) {
  if (npc == nullptr) return;
  if (HitBox* box = npc->hitBox()) box->Disable(true);
  if (CombatController* combat = npc->combatController()) combat->Disable(true);
}

// An owner without a state machine component drops the event silently.
void Send(NpcAction& action, const char* event) {
  if (auto* fsm = action.Owner().GetComponent<engine::Fsm>()) fsm->SendEvent(event);
}

}  // namespace

// --- GoboomWaitForPlayerAction ---

void GoboomWaitForPlayerAction::Fields(engine::FieldSink& f) { f.Add("m_idleClipName", m_idleClipName); }

void GoboomWaitForPlayerAction::OnEnter() { PlayAnimation(m_idleClipName); }

void GoboomWaitForPlayerAction::DoUpdate() {
  if (CanSeePlayer()) Finish();
}

// --- GoboomMovementAction ---

void GoboomMovementAction::Fields(engine::FieldSink& f) { f.Add("m_walkClipName", m_walkClipName); }

void GoboomMovementAction::OnEnter() {
  // The fuse restarts at each entry, so time spent in an earlier chase does not count.
  m_elapsedTime = 0.0f;
  PlayAnimation(m_walkClipName);
}

void GoboomMovementAction::DoUpdate() {
  m_elapsedTime += engine::Time::deltaTime();
  Npc* npc = parent();
  const CharacterSheet* sheet = npc != nullptr ? npc->characterSheet() : nullptr;
  if (IQuib* hero = quib()) {
    const engine::Vec2 toHero = hero->quibTransform().Position().XY() - rootPosition();
    // Normalising makes the speed the same at any distance; without a sheet the goboom stands
    // still.
    SetVelocity(toHero.Normalized() * (sheet != nullptr ? sheet->speed : 0.0f));
  }
  FaceQuib();
  // The clock runs even while there is no hero to chase. With a `deathDelay` of 3 the event goes
  // out from the first frame at or past 3 seconds; without a sheet it is not sent at all.
  if (sheet != nullptr && m_elapsedTime >= sheet->deathDelay) Send(*this, _explodeEvent);
}

// Stops the chase velocity from carrying over into the next state.
void GoboomMovementAction::OnExit() { SetVelocity({0, 0}); }

// --- GoboomGetHitAction ---

void GoboomGetHitAction::OnEnter() {
  SwitchOffHits(parent());
  Quib* hero = Quib::instance();
  QuibMovementController* movement = hero != nullptr ? hero->quibMovementController() : nullptr;
  // A movement controller can only come from an existing hero, which is why `hero` needs no test
  // of its own here.
  const bool batted = movement != nullptr && movement->quibIsAttackingHorizontally() && hero->HasAbility(WEAPON);
  Send(*this, batted ? _launchEvent : _dropEvent);
}

// --- GoboomLaunchAction ---

void GoboomLaunchAction::OnEnter() {
  IQuib* hero = quib();
  // A goboom at x 12 with the hero at x 10 flies right at 25. At equal x, or without a hero, it
  // flies left.
  const bool rightOfHero = hero != nullptr && rootPosition().x > hero->quibTransform().Position().x;
  SetVelocity({rightOfHero ? _sideSpeed : -_sideSpeed, _upSpeed});
}

void GoboomLaunchAction::DoUpdate() {
  if (HitLeft() || HitRight() || HitBelow() || HitAbove()) Finish();
}

void GoboomLaunchAction::OnFixedUpdate() { ApplyNormalGravity(1.0f); }

void GoboomLaunchAction::OnExit() { SetVelocity({0, 0}); }

// --- GoboomExplodeAction ---

void GoboomExplodeAction::Fields(engine::FieldSink& f) { f.Add("m_explosionEffectTemplate", m_explosionEffectTemplate); }

void GoboomExplodeAction::OnEnter() {
  Npc* npc = parent();
  // Done before the null check, as the helper accepts null.
  SwitchOffHits(npc);
  if (npc == nullptr) return;
  // The effect is optional: without a template the blast still goes off.
  if (engine::SceneObject* effect = m_explosionEffectTemplate.IsNone() ? nullptr : TemplateRootOf(m_explosionEffectTemplate.Get())) {
    if (engine::SceneObject* copy = SpawnCopy(*effect, &npc->GetTransform(), npc->GetTransform().Position(), true)) {
      copy->GetTransform().SetLocalPosition({0, 0, 0});
    }
  }
  CombatController* combat = npc->combatController();
  SlamDetector* blast = combat != nullptr ? combat->Object().GetComponentInChildren<SlamDetector>() : nullptr;
  // A missing detector costs only the blast; DoUpdate still starts the death.
  if (blast == nullptr) {
    engine::Log::Error(Where("SlamDetector") + ": no SlamDetector under " + npc->Object().Name() + "'s combat object");
    return;
  }
  blast->Attack(npc);
  // The hero is struck through a call of his own, apart from the general attack.
  blast->AttackQuib(npc);
}

void GoboomExplodeAction::DoUpdate() {
  if (Npc* npc = parent()) npc->StartDeath();
  Finish();
}

}  // namespace game
