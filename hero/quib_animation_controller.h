#pragma once

#include <string>
#include <string_view>

#include "engine/core/scene/ref.h"
#include "framework/events/delegate.h"
#include "presentation/anim/ov_anim.h"

namespace engine {
class BoxCollider;
class Collider;
class FieldSink;
namespace bone {
class BoneRig;
}
}  // namespace engine

namespace game {

class GotHitColorTween;
class HitBox;
class Projectile;
class Quib;
class QuibMovementController;

/// One form of the hero: its art (an animation instance made under this object), its controller size,
/// foot box and hit box. It is itself an animation, forwarding every call to that instance. Exactly one
/// form is active at a time; activating it sizes the hero's box controller and foot box to the form and
/// stands the art on the box's bottom. It relays the art's "attack" collider triggers to the attack
/// actions, turns the art to the hero's facing and keeps running through pauses that leave the hero free.
class QuibAnimationController final : public OvAnim {
public:
  static constexpr const char* ATTACK_TAG = "attack";

  void Fields(engine::FieldSink& f);

  Anim* anim() override;
  void Update() override;

  /// Makes the animation, leaves the form deactivated. The hero and materials are accepted and unused.
  void Init(Quib* quib, QuibMovementController* movementController);
  void ActivateAnimController();
  void DeactivateAnimController();
  void Exit();

  /// Plays "getHit" when present and flashes for the hero's invulnerability time.
  void GetHit();
  void Walk();
  void PlayMovementAnimation(std::string_view clipName, bool playIfNotPlaying);
  void PlayCinemaAnimation(std::string_view clipName);

  void DispatchAnimationAttackHasHit(HitBox* hitBox) { AnimationAttackHasHit.Invoke(hitBox); }
  void DispatchAnimationAttackHasHitProjectile(Projectile* p) { AnimationAttackHasHitProjectile.Invoke(p); }
  /// The art's collider-trigger report: only "attack" entries count.
  void HandleTrigger(const std::string& tag, engine::Collider& other, bool isEnter);

  HitBox* hitBox() const { return m_hitBox.Get(); }
  OvAnim* characterAnimation() const { return m_characterAnimation.Get(); }
  float controllerHeight() const { return m_controllerHeight; }
  float controllerRadius() const { return m_controllerRadius; }
  bool initialized() const { return m_initialized; }

  Delegate<HitBox*> AnimationAttackHasHit{"AnimationAttackHasHit"};
  Delegate<Projectile*> AnimationAttackHasHitProjectile{"AnimationAttackHasHitProjectile"};

  engine::Ref<OvAnim> m_characterAnimationTemplate;
  float m_controllerHeight = 1.0f;
  float m_controllerRadius = 0.5f;
  engine::Ref<HitBox> m_hitBox;
  engine::Ref<GotHitColorTween> m_gotHitColorTween;
  engine::Ref<engine::BoxCollider> m_feetCollider;
  std::string currentMovementClipName;
  float totalMovementAnimationTime = 0.0f;

private:
  void InstantiateAnimation();

  engine::Ref<OvAnim> m_characterAnimation;
  engine::Ref<engine::bone::BoneRig> m_rig;
  engine::Ref<QuibMovementController> m_movementController;
  bool m_initialized = false;
};

}  // namespace game
