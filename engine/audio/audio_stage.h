#pragma once

namespace engine {

class Engine;

/// Sound's place in the frame loop: starts the back-end when installed, advances every voice
/// by the frame's unscaled delta after LateUpdate (at the Render stage) and shuts sound down
/// with the Engine. The runner installs it with the run's headless flag.
class AudioStage {
public:
  AudioStage() = default;
  ~AudioStage();
  AudioStage(const AudioStage&) = delete;
  AudioStage& operator=(const AudioStage&) = delete;

  /// The current Engine's.
  static AudioStage& Current();

  void Install(Engine& engine, bool headless);

private:
  Engine* m_engine = nullptr;
  int m_stage = 0;
};

}  // namespace engine
