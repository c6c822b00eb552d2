#pragma once

#include "enemies/core/npc_action.h"

namespace game {

/// The enemy's death state: it stops, flashes red and plays its death clip; once the clip (at least
/// 0.35 s of game time) is over it finishes and completes the death. In a state with transitions of its
/// own the death completes when the state is left instead. The death completes exactly once.
class NpcDeathAction : public NpcAction {
public:
  static constexpr float _minimumDeathTime = 0.35f;

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;

  engine::fsm::FsmString m_deathAnimClipName;

private:
  void CompleteDeath();

  bool m_completedDeath = false;
  float endTime = 0.0f;
};

}  // namespace game
