#pragma once

#include <string>

#include "core/characters/character_action.h"

namespace game {

/// Plays a clip when its state is entered, only while the character's animation shows on the main
/// camera (so off-screen enemies stay quiet), then finishes.
class PlayVisibleSfxAction final : public CharacterAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

private:
  std::string m_description = "This action will only play a sound if the attached NPC or Quib is visible on screen.";
  engine::fsm::FsmObject m_audioClip;
};

}  // namespace game
