#pragma once

#include <string_view>

#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"
#include "engine/fsm/action.h"
#include "engine/fsm/value.h"

namespace game {

class Anim;
class BaseController;
class FixedUpdateService;
class ICharacter;
class IQuib;
class MovementController;

/// Base of every state-machine action of the hero and the enemies: it ties the action to the character
/// whose object owns the machine (its movement controller and kinematic controller) and holds the
/// gravity and velocity arithmetic that many actions share. Machines running one get physics-step hooks.
class CharacterAction : public engine::fsm::Action {
public:
  /// The name of the event that hit reactions send.
  static constexpr const char* _getHitEvent = "getHit";

  /// Asks the machine for physics-step hooks and caches the owner's movement controller.
  void OnPrepare() override;

  /// The world gravity's x and y. The hero's actions override it.
  virtual engine::Vec2 gravity();
  /// The controller's velocity (zero without one). Actions that keep their own velocity override both.
  virtual engine::Vec2 velocity();
  virtual void SetVelocity(engine::Vec2 value);

  /// The cached movement controller; when there is none, it is looked for again with diagnostic lines.
  MovementController* movementController();
  /// The movement controller's character, or null (with a warning when there is no movement controller).
  ICharacter* character();
  /// The movement controller's character controller, or null.
  BaseController* controller();
  /// The character's animation, or null with a warning naming what is missing.
  Anim* characterAnimation();

  /// Plays `clip` when it is not empty and the animation has it; otherwise nothing.
  void PlayAnimation(std::string_view clip);
  /// Plays the variable's clip as above and returns the animation's length of that clip (its reported
  /// length even when it lacks the clip), which actions time their end with; 0 for an unset variable.
  float PlayAnimation(const engine::fsm::FsmString& clip);

  /// Clears a vertical velocity that runs into ground or ceiling, then adds one step of gravity × `m`
  /// along the controller's up axis on the game clock (nothing while paused). Run in a physics-step hook.
  void ApplyNormalGravity(float m = 1.0f);
  /// Velocity = its projection on the controller's right axis.
  void RemoveVerticalVelocity();
  /// Velocity = its projection on the controller's up axis.
  void RemoveHorizontalVelocity();

  /// The hero, or null.
  static IQuib* quib();
  /// The physics-step service, asked of the service locator once and kept; null without a locator.
  static FixedUpdateService* fixedUpdateService();

private:
  engine::Ref<MovementController> m_movementController;
};

}  // namespace game
