#pragma once

#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
class Fsm;
}  // namespace engine

namespace game {

class ICharacterController;

/// Owns a character's movement state machine and drives it through the contract events "START" (at each
/// (re)spawn) and "death". The machine is disabled at creation and restarts from its start state whenever
/// it is enabled again, so a character taken from the pool starts over. The hero's and the enemies'
/// movement controllers derive from it.
class MovementController : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;

  /// Zeroes the local position, enables the machine (restarting a disabled one) and sends "START", then
  /// enables the character controller.
  void Init();
  /// Disables the character controller and sends "death"; the machine stays enabled.
  void Kill();
  /// Reacts to a hit from `direction`. Base: nothing.
  virtual void HitTaken(engine::Vec2 direction) { (void)direction; }

  engine::Fsm* fsm() const { return m_fsm.Get(); }
  /// The character controller on the same object, or null.
  ICharacterController* controller() const;

  bool m_startsSpawning = false;
  bool isSpawning = false;

private:
  void InitFsmFsm();

  engine::Ref<engine::Fsm> m_fsm;
};

}  // namespace game
