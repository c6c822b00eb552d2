#pragma once

#include <string>

#include "enemies/core/npc_action.h"
#include "engine/core/scene/ref.h"
#include "engine/fsm/value.h"
#include "framework/events/delegate.h"

namespace engine {
class FieldSink;
}

namespace game {

class FixedUpdateService;
class MovingPlatform;
class PushBlock;

/// The first `MovingPlatform` on the enemy's object or below it; none without an enemy.
MovingPlatform* OlmuckPlatform(NpcAction& action);

/// The Olmuck's patrol. At the start of every physics step it turns half round at a wall or where the
/// ground ends under its front, and at the hero standing in its way ("quibOn" when he blocks it two steps
/// running); then it walks at its stat speed and carries a rider on its back by the same step.
///
/// It moves itself with one combined `Move` of its walk and its own vertical speed and keeps the
/// controller's velocity at zero, so the controller's own step does not move it a second time. A
/// Trackable: it listens on the physics-step service's early phase while its state is active.
class OlmuckWalkAction final : public NpcAction, public Trackable {
public:
  /// The hero's character-controller layer, which the front probe looks for him on.
  static constexpr int QUIB_CONTROLLER_LAYER = 20;
  /// How far past its front the Olmuck feels for the hero.
  static constexpr float FRONT_PROBE_DISTANCE = 0.2f;

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnFixedUpdate() override;
  void OnExit() override;
  void OnMachineStopped() override;

  /// The early-step handler: the turns, before any other physics-step work of the step.
  void EarlyStep();

  engine::fsm::FsmString m_clipName;
  engine::Ref<MovingPlatform> m_movingPlatform;
  bool m_turnedAroundLastFrame = false;
  /// The vertical speed the walk moves by, kept apart from the controller's velocity.
  float m_verticalSpeed = 0.0f;

private:
  void Unsubscribe();
  bool HeroBlocksFront();

  engine::Ref<FixedUpdateService> m_subscribedTo;
};

/// Tells the graph every frame whether the hero in his second form or higher stands on the Olmuck's back:
/// "quibOn", else "quibOff".
class CheckForQuibOnPlatformAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;

  const std::string m_description =
      "Announces every frame quibOn if level 2 or 3 is on top of this AI. Announces quibOff if not.";
  engine::Ref<MovingPlatform> m_movingPlatform;
};

/// Tells the graph every frame whether the hero in his first form rides the Olmuck: "pixelQuibOn", else
/// "pixelQuibOff".
class CheckForPixelQuibOnPlatformAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;

  engine::Ref<MovingPlatform> m_movingPlatform;
};

/// Sends `onOlmuckPushedEvent` every frame the hero holds the Olmuck's block; without an event set, the
/// hold finishes the action.
class OnOlmuckPushedAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmEvent onOlmuckPushedEvent;
  engine::Ref<PushBlock> pushBlock;
};

}  // namespace game
