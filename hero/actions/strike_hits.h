#pragma once

#include <vector>

#include "engine/core/scene/ref.h"
#include "engine/fsm/value.h"
#include "framework/events/delegate.h"

namespace engine::fsm {
class Action;
}

namespace game {

class HitBox;
class IDoodad;
class Projectile;
class Anim;
class CharacterAction;
class QuibAnimationController;
class QuibMovementAction;

/// The clip speed-up of a speed item (the glove or the saber): close to, not exactly, 1 / 0.66.
inline constexpr float FAST_ATTACK_CLIP_SPEED = 1.5151515f;

/// Sets the machine's "quibIsAttackingHorizontally", which the movement controller reads.
void SetAttackingHorizontally(engine::fsm::Action& action, bool attacking);
/// Whether a strike can run: the clip and the cancel time are set and the current form has the clip.
/// Otherwise it logs "<time> Fsm variables are not set properly." or "<time> Cannot find attack
/// animation clip <name>" and answers false.
bool ValidateStrikeClip(CharacterAction& action, const engine::fsm::FsmString& clip,
                        const engine::fsm::FsmFloat& cancelTime);

/// What one strike of the hero does to what his "attack" collider touches, shared by the strikes and the
/// slams: each owner of a hit box is hurt once per strike, a spiky one hurts an unarmed hero instead, a
/// box without owner is hurt on every report, and (for the strikes that bat) an enemy shot is sent back
/// once per strike by a level-3 hero holding a "Bat".
///
/// It listens on the form controller that was current when the strike began and leaves that same one,
/// so a form change during the strike leaves no listener behind; the strike must also leave it when its
/// machine stops, since no exit hook runs then.
class StrikeHits final : public Trackable {
public:
  /// Forgets the last strike's targets and listens on `form` (nothing without one); `batsShots` adds the
  /// projectile report. Leaves any earlier form first, so a strike never listens twice.
  void Begin(QuibMovementAction& strike, QuibAnimationController* form, bool batsShots);
  /// Stops listening on the form it began on; harmless when it is not listening.
  void End();

  void HandleHitboxHit(HitBox* box);
  void HandleProjectileHit(Projectile* shot);

  bool listening() const { return m_form.Peek() != nullptr; }
  /// The form the strike listens on, while it does and that form lives.
  QuibAnimationController* form() const { return m_form.Get(); }
  const std::vector<engine::Ref<IDoodad>>& thingsWeHit() const { return m_thingsWeHit; }

private:
  QuibMovementAction* m_strike = nullptr;   // the action that owns this member
  engine::Ref<QuibAnimationController> m_form;
  bool m_batsShots = false;
  std::vector<engine::Ref<IDoodad>> m_thingsWeHit;
  std::vector<engine::Ref<Projectile>> m_batted;
};

/// Back to the authored clip speed on the form a strike began on and on the current one: a form change
/// during a sped-up strike must not leave the first form's clips running fast.
void ResetStrikeClipSpeed(QuibMovementAction& action, const StrikeHits& hits);

}  // namespace game
