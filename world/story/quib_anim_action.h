#pragma once

#include "engine/fsm/value.h"
#include "world/story/scripted_action.h"

namespace game {

/// Plays `m_animName` on the hero's art. With `m_waitForAnimToFinish` it then holds its state for the
/// clip's length as the hero's animation controller reports it, counted in engine frame time; a name
/// that is missing or empty warns but still waits that length. Without the wait it finishes at once.
/// Without a hero there is no clip to play or time: it warns and finishes.
class QuibAnimAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_animName", m_animName);
    f.Add("m_waitForAnimToFinish", m_waitForAnimToFinish);
  }
  void OnEnter() override;
  void OnUpdate() override;

private:
  engine::fsm::FsmString m_animName;
  engine::fsm::FsmBool m_waitForAnimToFinish;
  float m_elapsedTime = 0.0f;
  float m_totalTime = 0.0f;
};

}  // namespace game
