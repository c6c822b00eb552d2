#pragma once

#include "engine/fsm/action.h"

namespace game {

class OvAudioSource;

/// Plays the game audio source on the object a variable holds, looping as set, when its state is
/// entered; then finishes.
class PlayOvAudioSourceAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("audioSource", audioSource);
    f.Add("loop", loop);
  }
  void OnEnter() override;

  engine::fsm::FsmObject audioSource;   // an object with an OvAudioSource
  bool loop = false;
};

/// Switches looping off and stops the game audio source on the object a variable holds, when its state is
/// entered; then finishes.
class StopOvAudioSourceAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f) { f.Add("audioSource", audioSource); }
  void OnEnter() override;

  engine::fsm::FsmObject audioSource;
};

/// The OvAudioSource on the object `value` holds; null when there is none.
OvAudioSource* AudioSourceOf(const engine::fsm::FsmObject& value);

}  // namespace game
