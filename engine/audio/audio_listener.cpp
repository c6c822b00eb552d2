#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <vector>

#include "engine/core/log/log.h"
#include "engine/core/scene/transform.h"

namespace engine {
namespace {

/// Enabled listeners in the order they were enabled; the first is the one in use.
std::vector<AudioListener*>& Enabled() {
  static std::vector<AudioListener*> listeners;
  return listeners;
}

}  // namespace

// An Engine torn down without disabling its objects must not leave a listener behind.
AudioListener::~AudioListener() { std::erase(Enabled(), this); }

void AudioListener::OnEnable() {
  auto& listeners = Enabled();
  if (!listeners.empty()) {
    Log::Warning("a second AudioListener is enabled; it is ignored while the first one is in use", &Object());
  }
  listeners.push_back(this);
}

void AudioListener::OnDisable() { std::erase(Enabled(), this); }

AudioListener* AudioListener::Find() {
  const auto& listeners = Enabled();
  return listeners.empty() ? nullptr : listeners.front();
}

void AudioListener::SetVolume(float volume) { s_volume = std::clamp(volume, 0.0f, 1.0f); }

Vec3 AudioListener::ListeningPosition() {
  const AudioListener* listener = Find();
  return listener != nullptr ? listener->GetTransform().Position() : Vec3{};
}

}  // namespace engine
