#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/fsm/value.h"
#include "hero/actions/quib_movement_action.h"

namespace game {

/// The hero's dissolving exit, reached by "bitStream" when he leaves by a warp: he stops, plays the
/// dissolve clip and sound, and the player's input is blocked for good. It never finishes and never gives
/// the input back; the level is over.
class BitStreamAction final : public QuibMovementAction {
public:
  static constexpr const char* _inputKey = "__bitStreamInputKey";

  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmString m_depixelingClipName;
  /// A sound path, loaded at first use (graphs are read without their resources).
  engine::fsm::FsmObject m_depixelingSfx;

private:
  engine::AudioClip m_loadedSfx;
  bool m_sfxLoaded = false;
};

}  // namespace game
