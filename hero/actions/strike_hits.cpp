/*
 * Turns the hit reports of the hero's form controller into damage or redirected shots. A strike
 * calls Begin at its start, the two handlers receive reports while it plays, and End detaches
 * them; in between, the lists of owners and shots already dealt with filter out repeats. The free
 * functions cover what strikes need around that: the machine's attack flag, the check of their
 * settings and the clip speed reset.
 */
#include "hero/actions/strike_hits.h"

#include <algorithm>

#include "core/base/i_inventory_service.h"
#include "core/base/item_ids.h"
#include "core/combat/damage_data.h"
#include "core/combat/hit_box.h"
#include "core/projectiles/projectile.h"
#include "core/characters/character_action.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/fsm/machine.h"
#include "engine/fsm/variable.h"
#include "framework/services/service_locator.h"
#include "hero/actions/quib_movement_action.h"
#include "hero/quib.h"
#include "hero/quib_animation_controller.h"
#include "presentation/anim/anim.h"

namespace game {

namespace {
std::string Now() { return engine::FormatFloat(engine::Time::realTime()); }
}  // namespace

// A machine that does not have the variable is left alone.
void SetAttackingHorizontally(engine::fsm::Action& action, bool attacking) {
  if (engine::fsm::Variable* v = action.Machine().FindVariable("quibIsAttackingHorizontally")) v->Set<bool>(attacking);
}

void ResetStrikeClipSpeed(QuibMovementAction& action, const StrikeHits& hits) {
  // If a strike began in one form and the hero is now in another, both go back to 1. After End()
  // the first form is no longer known, so callers reset before they end.
  if (QuibAnimationController* first = hits.form()) first->SetSpeed(1.0f);
  if (QuibAnimationController* current = action.animations()) current->SetSpeed(1.0f);
}

bool ValidateStrikeClip(CharacterAction& action, const engine::fsm::FsmString& clip,
                        const engine::fsm::FsmFloat& cancelTime) {
  // The clip name is tested here first, so the lookup and the message below can read it.
  if (clip.IsNone() || clip.Get().empty() || cancelTime.IsNone()) {
    engine::Log::Warning(Now() + " Fsm variables are not set properly.");
    return false;
  }
  Anim* anim = action.characterAnimation();
  if (anim == nullptr || !anim->HasClip(clip.Get())) {
    engine::Log::Warning(Now() + " Cannot find attack animation clip " + clip.Get());
    return false;
  }
  return true;
}

void StrikeHits::Begin(QuibMovementAction& strike, QuibAnimationController* form, bool batsShots) {
  // Has to run before m_batsShots is overwritten: End() reads the old value to decide whether the
  // projectile listener must come off too.
  End();
  m_strike = &strike;
  m_batsShots = batsShots;
  // The lists are emptied here and not in End(), so thingsWeHit() still answers for a finished
  // strike until the next one begins.
  m_thingsWeHit.clear();
  m_batted.clear();
  if (form == nullptr) return;
  m_form = engine::Ref<QuibAnimationController>(form);
  form->AnimationAttackHasHit.Add(*this, &StrikeHits::HandleHitboxHit);
  if (batsShots) form->AnimationAttackHasHitProjectile.Add(*this, &StrikeHits::HandleProjectileHit);
}

void StrikeHits::End() {
  // Null when no form was joined or the form is gone; there is then nothing to detach from, and
  // only the reference is cleared.
  if (QuibAnimationController* form = m_form.Get()) {
    form->AnimationAttackHasHit.Remove(*this, &StrikeHits::HandleHitboxHit);
    if (m_batsShots) form->AnimationAttackHasHitProjectile.Remove(*this, &StrikeHits::HandleProjectileHit);
  }
  m_form.Reset();
}

void StrikeHits::HandleHitboxHit(HitBox* box) {
  Quib* hero = Quib::instance();
  if (box == nullptr || hero == nullptr) return;
  IDoodad* owner = box->owner();
  // The hands sweep through the hero's own hit box too: that is no target (the box would refuse the hit
  // with a warning at every strike).
  if (owner == static_cast<IDoodad*>(hero)) return;
  if (owner != nullptr) {
    const engine::Ref<IDoodad> target(owner);
    if (std::find(m_thingsWeHit.begin(), m_thingsWeHit.end(), target) != m_thingsWeHit.end()) return;
    // Sits inside the owner test, so a spiky box without an owner does not hurt the hero and
    // simply takes the damage below.
    if (box->isSpikey && !hero->HasAbility("weapon")) {
      // Not recorded: the hero's invulnerability alone keeps the next report from hurting him again.
      const engine::Vec3 at = box->GetTransform().Position();
      hero->TakeDamage(engine::Vec2{at.x, at.y}, 1.0f);
      return;
    }
    // Recorded before the damage is dealt, so a further report raised from within that call
    // already finds the owner listed.
    m_thingsWeHit.push_back(target);
  }
  box->TakeDamage(DamageData(hero, DamageData::Method::Normal, 1.0f));
}

void StrikeHits::HandleProjectileHit(Projectile* shot) {
  if (shot == nullptr || m_strike == nullptr) return;
  const engine::Ref<Projectile> target(shot);
  if (std::find(m_batted.begin(), m_batted.end(), target) != m_batted.end()) return;
  ServiceLocator* locator = ServiceLocator::Get();
  const IInventoryService* items = locator != nullptr ? locator->GetService<IInventoryService>().Get() : nullptr;
  const Quib* hero = Quib::instance();
  // A shot refused here is not recorded, so a later report in the same strike tests it again. A
  // level 2 hero with one bat is refused, a level 3 hero with one bat passes.
  if (items == nullptr || items->GetQuantity(ItemIds::BAT) <= 0 || hero == nullptr || hero->level() < 3) return;
  m_strike->RedirectProjectile(*shot);
  m_batted.push_back(target);
}

}  // namespace game
