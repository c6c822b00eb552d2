#pragma once

#include <vector>

#include "engine/audio/voice.h"

namespace engine {

/// Where voices are heard. The clock and the bookkeeping live in Audio and are the same for
/// every back-end; a back-end only follows what Audio decided.
class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  /// Called at the end of every frame, after the clock moved: follow every voice's state.
  virtual void Sync(std::vector<Voice>& voices) = 0;
  /// A voice ended (stopped, finished or its source went away) and is about to be removed.
  virtual void Ended(const Voice& voice) = 0;
  /// True when sound reaches a device.
  virtual bool IsAudible() const = 0;
};

/// Tracks without sound: headless runs, and runs with no sound device.
class HeadlessAudioBackend final : public AudioBackend {
public:
  void Sync(std::vector<Voice>&) override {}
  void Ended(const Voice&) override {}
  bool IsAudible() const override { return false; }
};

}  // namespace engine
