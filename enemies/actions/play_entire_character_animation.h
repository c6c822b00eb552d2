#pragma once

#include <string>

#include "enemies/core/npc_action.h"

namespace game {

class Anim;

/// Plays one of `m_clipNames`, picked at random, and ends once the clip has run its length in frame
/// time (even if a looping clip plays on) or nothing plays any more.
class PlayEntireCharacterAnimation final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmArray<std::string> m_clipNames;
  engine::fsm::FsmEvent finishedEvent;

private:
  float m_elapsed = 0.0f;
  float m_length = 0.0f;
  bool m_playing = false;
};

}  // namespace game
