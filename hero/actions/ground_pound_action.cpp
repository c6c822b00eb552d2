/*
 * Carries out the slam in two versions: from the air, where ground contact ends the strike, and on
 * the ground, where the clip's length does. A flag tells the strike from the recovery, and
 * elapsedTime restarts between them. The hits begin once a slam goes ahead and are ended both on
 * exit and when the machine stops.
 */
#include "hero/actions/ground_pound_action.h"

#include "core/base/game_time.h"
#include "core/controllers/base_controller.h"
#include "engine/core/reflect/field_sink.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "hero/quib_vfx.h"
#include "hero/vertical_steam_hook.h"

namespace game {

namespace {

/// The Bruiser's slams spark where they land.
void SparkIfHeavy(QuibMovementAction& action) {
  if (!action.HasAbility("heavy")) return;
  if (Quib* quib = QuibMovementAction::hero())
    if (QuibVfx* vfx = quib->quibVfx()) vfx->GroundSlamSpak();
}

}  // namespace

// --- from the air ---

void GroundPoundAction::Fields(engine::FieldSink& f) {
  f.Add("m_fallClipName", m_fallClipName);
  f.Add("m_landClipName", m_landClipName);
  f.Add("m_fallSpeed", m_fallSpeed);
  f.Add("m_cancelTime", m_cancelTime);
}

void GroundPoundAction::OnEnter() {
  falling = false;   // a refused slam must not carry the last one's fall
  const Quib* quib = hero();
  if (quib != nullptr && quib->level() == 2 && VerticalSteamHook::isAffectingQuib()) {
    // Returning here leaves the clip, the velocity and the hits untouched by a refused slam.
    if (QuibMovementController* m = quibMovementController()) m->Idle();
    return;
  }
  PlayAnimation(m_fallClipName);
  const BaseController* c = controller();
  const engine::Vec2 up = c != nullptr ? c->up() : engine::Vec2{0.0f, 1.0f};
  // The fall speed is a positive number turned against the controller's up: up (0, 1) and a speed
  // of 20 give (0, -20).
  SetVelocity(-up * m_fallSpeed.Get());
  falling = true;
  elapsedTime = 0.0f;
  hits.Begin(*this, animations(), false);
}

void GroundPoundAction::DoFixedUpdate() {
  const BaseController* c = controller();
  const bool grounded = c != nullptr && c->hitBelow();
  if (falling) {
    // A missing controller counts as airborne, so the fall goes on.
    if (!grounded) return;   // a constant speed, no gravity
    PlayAnimation(m_landClipName);
    elapsedTime = 0.0f;
    falling = false;
    SparkIfHeavy(*this);
    return;
  }
  ApplyNormalGravity(1.0f);
}

void GroundPoundAction::DoUpdate() {
  // Recovery is counted only after landing, so a long fall uses up none of m_cancelTime.
  if (falling) return;
  elapsedTime += GameTime::deltaTime();
  if (elapsedTime >= m_cancelTime.Get()) Finish();
}

void GroundPoundAction::OnExit() { hits.End(); }

void GroundPoundAction::OnMachineStopped() { hits.End(); }

// --- on the ground ---

void GroundGroundPoundAction::Fields(engine::FieldSink& f) {
  f.Add("m_slamClipName", m_slamClipName);
  f.Add("m_recoverClipName", m_recoverClipName);
  f.Add("m_cancelTime", m_cancelTime);
}

void GroundGroundPoundAction::OnEnter() {
  RemoveHorizontalVelocity();
  totalTime = PlayAnimation(m_slamClipName);
  elapsedTime = 0.0f;
  recovering = false;
  hits.Begin(*this, animations(), false);
}

void GroundGroundPoundAction::DoUpdate() {
  elapsedTime += GameTime::deltaTime();
  if (!recovering) {
    // The timer restarts at the switch to recovery, so the two phases add up: a 0.3 s slam clip
    // and an m_cancelTime of 0.2 s finish about 0.5 s after entry.
    if (elapsedTime < totalTime) return;
    recovering = true;
    PlayAnimation(m_recoverClipName);
    elapsedTime = 0.0f;
    SparkIfHeavy(*this);
    return;
  }
  if (elapsedTime >= m_cancelTime.Get()) Finish();
}

void GroundGroundPoundAction::DoFixedUpdate() {
  ApplyNormalGravity(1.0f);
  const BaseController* c = controller();
  if (c == nullptr || !c->hitBelow()) SendEvent(_fallingEvent);
}

void GroundGroundPoundAction::OnExit() { hits.End(); }

void GroundGroundPoundAction::OnMachineStopped() { hits.End(); }

}  // namespace game
