#pragma once

#include "enemies/core/npc_action.h"

namespace game {

/// Plays `m_clipToPlay` once as a one-shot sound if the enemy's controller is in the follow camera's view
/// (a sound from off screen would come from nowhere), then finishes whether or not it played. It waits
/// for the camera and the controller to exist.
class NpcPlaySoundIfOnScreen final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmObject m_clipToPlay;
};

}  // namespace game
