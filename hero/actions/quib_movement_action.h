#pragma once

#include <optional>
#include <vector>

#include "core/characters/character_action.h"
#include "engine/core/math/vec2.h"
#include "engine/physics/physics_types.h"

namespace engine {
class SceneObject;
}

namespace game {

class Projectile;
class Quib;
class QuibAnimationController;
class QuibMovementController;

/// Base of every action of the hero's machines. Frame and physics-step work runs only while the pause
/// state leaves the hero free (a missing manager or pause state is "not paused"); the frame hook handles
/// the evolution inputs every state shares; the velocity is the movement controller's base velocity and
/// gravity is scaled by the hero's gravity modifier. It also holds the input queries, the wall and ledge
/// probes, the sloped-ceiling slide and the bat-back of projectiles that several actions share.
class QuibMovementAction : public CharacterAction {
public:
  static constexpr const char* _jumpEvent = "jumpInput";
  static constexpr const char* _walkEvent = "walk";
  static constexpr const char* _fallingEvent = "falling";
  static constexpr const char* _cancelEvent = "cancel";
  static constexpr const char* _devoAttack = "devoAttack";
  static constexpr const char* _grabEvent = "grab";
  static constexpr const char* _push = "push";
  static constexpr const char* _pull = "pull";
  static constexpr const char* _comboAttack = "comboAttack";
  static constexpr const char* _airAttack = "airAttack";
  static constexpr const char* _attack = "attack";
  static constexpr const char* _dashAttack = "dashAttack";
  static constexpr const char* _wallSlideEvent = "wallSlide";
  static constexpr const char* _wallJumpEvent = "wallJump";
  static constexpr const char* _ledgeGrabEvent = "ledgeGrab";
  static constexpr const char* _landEvent = "landed";
  static constexpr const char* _slamAttack = "slam";
  static constexpr float _fastAttackModifier = 0.66f;

  void OnUpdate() final;
  void OnFixedUpdate() final;
  virtual void DoUpdate() {}
  virtual void DoFixedUpdate() {}

  engine::Vec2 gravity() override;
  engine::Vec2 velocity() override;
  void SetVelocity(engine::Vec2 value) override;

  // --- the hero and his input ---
  static Quib* hero();
  static engine::Vec2 position();
  QuibMovementController* quibMovementController();
  QuibAnimationController* animations();
  bool facingRight();
  void SetFacingRight(bool right);
  bool allowInput();
  bool evolveInput();
  bool devoInput();
  /// Down held and Action pressed with "slamAttack", and only while input is allowed.
  bool slamInput();
  bool isRunning();
  bool fastAttack();
  static bool playerIsPressingAnyDirection();
  bool playerInputTowardsFacing();
  bool playerInputOppositeFacing();
  bool playerInputTowardsFacingDown();
  void UpdateFacing();
  bool HasAbility(std::string_view id);

  // --- physics and probes ---
  /// Gravity on the hero's own clock, which stops only when the pause holds the hero.
  void ApplyQuibGravity(float gravityModifier);
  /// One physics step of the world's gravity on the game clock, ignoring the hero's gravity modifier
  /// (the wall jump and the pull-up keep their heights whatever the form's floatiness).
  void ApplyWorldGravity();
  bool HandsHittingWall(float extraDistance);
  bool FeetHittingWall(bool bothWays, float extraDistance);
  bool RightWallIsClosest();
  bool CanWallSlide();
  bool CanWallJump();
  /// The ledge ahead below the hands, as a new anchor object on the ledge's collider; none otherwise.
  engine::SceneObject* CanLedgeGrab();
  void HandleMovingIntoSlopedCeiling();
  /// The velocity sliding along a ceiling face of `normal` ahead of the hero, or none when the face
  /// does not turn him (pointing up, near vertical, or not steeper than where he is heading).
  static std::optional<engine::Vec2> SlideAlongCeiling(engine::Vec2 normal, bool facingRight, engine::Vec2 velocity,
                                                       engine::Vec2 up);
  void RedirectProjectile(Projectile& p);

  /// The movement controller's anchor (one per hero); a destroyed one reads as none.
  engine::SceneObject* ledgeGrabAnchor();

protected:
  /// Uses the hero's interaction target when there is one; true when it did.
  bool UseInteractionTarget();
  /// The hero's box controller, found through the hero (so probes, and the story's actions in level
  /// graphs, work outside the hero's own machine too).
  BaseController* HeroController();

private:
  static bool IsPausedForQuib();
  engine::Vec2 forward();
  bool AnyHitIsMarked(int count) const;

  std::vector<engine::RaycastHit> m_hits;   // reused by the multi-hit probes
};

}  // namespace game
