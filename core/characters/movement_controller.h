#pragma once

#include "engine/core/math/vec2.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class Fsm;
}  // namespace engine

namespace game {

class BaseController;
class ICharacter;

/// Owns a character's movement state machine and drives it through the contract events "START" (at each
/// (re)spawn) and "death". The machine is disabled at creation and restarts from its start state whenever
/// it is enabled again, so a character taken from the pool starts over. The hero's and the enemies'
/// movement controllers derive from it.
///
/// The engine's state machine draws no on-screen state label, so there is none to hide.
class MovementController : public engine::Component {
public:
  void Fields(engine::FieldSink& f);

  /// The character this controller moves. Base: the character component on this object or an ancestor.
  virtual ICharacter* character() const;
  /// The character's kinematic controller. Base: the one on this object, or null.
  virtual BaseController* controller() const;
  /// Forwards to the character's DeathComplete (the hero's death action calls it at the end).
  virtual void DeathComplete();
  /// Creation: isSpawning = m_startsSpawning; the machine is found, disabled and set to restart.
  void Awake() override;
  /// Zeroes the local position, enables the machine (restarting a disabled one) and sends "START", then
  /// enables the character controller.
  virtual void Init();
  /// Reacts to a hit from `direction`. Base: nothing.
  virtual void HitTaken(engine::Vec2 direction) { (void)direction; }
  /// Disables the character controller and sends "death"; the machine stays enabled.
  virtual void Kill();

  engine::Fsm* movementFsm() const { return m_fsm.Get(); }
  engine::Fsm* fsm() const { return m_fsm.Get(); }

  bool facingRight = false;
  bool isSpawning = false;
  bool m_startsSpawning = false;

private:
  void InitFsmFsm();

  engine::Ref<engine::Fsm> m_fsm;
};

}  // namespace game
