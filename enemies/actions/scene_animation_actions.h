#pragma once

#include <string>

#include "engine/core/scene/ref.h"
#include "enemies/core/one_step_action.h"
#include "engine/fsm/action.h"

namespace engine {
class ClipAnimation;
}

namespace game {

// Plain state actions that play animations placed in the scene or made from a template, beside the
// enemy's own art.

/// Plays (`play`) or stops `animation`, on entry or, with `executeOnExit`, when the state is left;
/// finishes on entry.
class PlayOvAnim final : public PlainOneStepAction {
public:
  void Fields(engine::FieldSink& f);
  void Act() override;

  engine::fsm::FsmObject animation;
  engine::fsm::FsmBool play{true};
};

/// Plays `clipName` (the default clip when unset) of a clip animation at `speed`, and ends when it no
/// longer plays. A clip that already plays is not restarted.
class PlayAnimationAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnUpdate() override;

  engine::fsm::FsmObject animation;
  engine::fsm::FsmString clipName;
  engine::fsm::FsmFloat speed{1.0f};
  engine::fsm::FsmEvent finishedEvent;

private:
  engine::Ref<engine::ClipAnimation> m_playing;
};

/// Makes a clip animation from `animationTemplate` under `spawnPoint` and plays it as PlayAnimationAction
/// does (its default clip when `clipName` is unset or not one of its clips); with `fireAndForget` it ends
/// at once, otherwise when the clip no longer plays.
class PlayTemplateAnimationAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnUpdate() override;

  engine::fsm::FsmObject animationTemplate;
  engine::fsm::FsmObject spawnPoint;
  engine::fsm::FsmString clipName;
  engine::fsm::FsmFloat speed{1.0f};
  engine::fsm::FsmBool fireAndForget;
  engine::fsm::FsmEvent finishedEvent;

private:
  engine::Ref<engine::ClipAnimation> m_playing;
};

}  // namespace game
