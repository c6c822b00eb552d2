#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/fsm/action.h"

namespace game {

/// Plays a clip as a one-shot when its state is entered, then finishes.
class PlayOvSoundAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f) { f.Add("sfx", sfx); }
  void OnEnter() override;

  engine::AudioClip sfx;
};

/// Plays music through the music service when its state is entered, then finishes. Without a service it
/// warns and plays nothing.
class PlayOvMusicAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("music", music);
    f.Add("loop", loop);
    f.Add("fade", fade);
  }
  void OnEnter() override;

  engine::AudioClip music;
  bool loop = true;
  bool fade = true;
};

}  // namespace game
