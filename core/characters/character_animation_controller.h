#pragma once

#include <string>

#include "engine/core/math/color.h"
#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/events/delegate.h"

namespace engine {
class Collider;
class FieldSink;
namespace bone {
class BoneRig;
}
}  // namespace engine

namespace game {

class HitBox;
class INpc;
class MovementController;
class OvAnim;

/// An enemy's animation: an instance of its animation template taken from the pool and hung under this
/// object, tinted, facing the way its movement controller faces, whose bone colliders tagged "attack"
/// hurt the hero by touching his hit box. The enemy base calls Init at each reset and Exit when it leaves.
class CharacterAnimationController : public engine::Component {
public:
  /// Tag of the bone colliders that attack.
  static constexpr const char* ATTACK_TAG = "attack";

  void Fields(engine::FieldSink& f);

  /// Remembers the enemy and its movement controller and makes the animation when there is none.
  virtual void Init(INpc* enemy, MovementController* movementController);
  /// Unregisters the bone triggers, returns the pooled instance and forgets it.
  virtual void Exit();

  /// With a random start, shows "idle" at a random point; otherwise plays it unless it is playing.
  void Idle(bool randomStart);
  /// "attackUnarmed" when the animation has it, else "attack".
  void Attack();
  void JumpAnticipation();
  void JumpUp();

  /// Facing, each frame, while the enemy and its movement controller exist.
  void Update() override;
  /// Makes the world x scale positive (right) or negative (left) by negating the local x scale.
  void FaceRight(bool right);

  void DispatchAnimationAttackHasHit(HitBox* hitBox) { AnimationAttackHasHit.Invoke(hitBox); }

  /// The animation instance (or this object's own animation without a template); null before Init.
  OvAnim* characterAnimation() const { return m_characterAnimation.Get(); }
  /// The bone rig inside the instance; null without a template or without a rig.
  engine::bone::BoneRig* boneAnim() const { return m_boneAnim.Get(); }

  /// A bone "attack" collider entered a hit box (the hero's or anyone's).
  Delegate<HitBox*> AnimationAttackHasHit{"AnimationAttackHasHit"};

  engine::Ref<OvAnim> m_characterAnimationTemplate;
  engine::Color animationMeshColor = engine::Color::White();
  // Set in templates; nothing reads them.
  engine::Vec3 controllerCenter{};
  float controllerHeight = 0.0f;
  float controllerRadius = 0.0f;

private:
  void CreateAnimation();
  void OnBoneCollider(const std::string& tag, engine::Collider& other, bool isEnter);

  engine::Ref<OvAnim> m_characterAnimation;
  engine::Ref<engine::bone::BoneRig> m_boneAnim;
  engine::Ref<INpc> m_parentCharacter;
  engine::Ref<MovementController> m_movementController;
  bool m_fromPool = false;  // the instance came from the pool and goes back to it at Exit
};

}  // namespace game
