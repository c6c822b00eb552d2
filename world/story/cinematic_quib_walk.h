#pragma once

#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"
#include "engine/fsm/value.h"
#include "world/story/scripted_action.h"

namespace game {

class Quib;

/// A cutscene's walk, run from a level script: the hero faces the authored way and is moved straight by
/// his walk speed each physics step until he is `m_walkDistance` from where he started, whatever his own
/// machine does meanwhile. A script may start before the hero exists: the walk then waits for him,
/// trying again every frame and physics step. It does not stop for the pause. Its exit gives his velocity
/// back and sends "forceIdle".
class CinematicQuibWalk final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f);
  void OnPrepare() override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnExit() override;

  engine::fsm::FsmFloat m_walkDistance;
  engine::fsm::FsmBool m_goLeft;

private:
  /// Takes hold of the hero when he exists; true once it has.
  bool Initialize();

  engine::Ref<Quib> m_quib;
  engine::Vec2 m_savedVelocity{};
  float m_quibStartXPosition = 0.0f;
  bool m_initialized = false;
  bool m_walkEnded = false;
};

}  // namespace game
