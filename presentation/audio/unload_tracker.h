#pragma once

#include <memory>
#include <string>

#include "framework/events/delegate.h"
#include "presentation/audio/audio_resources.h"
#include "presentation/audio/managed_audio_source.h"

namespace game {

/// Unloads a resource clip once the play that used it is done. It keeps itself alive until then.
class UnloadTracker final : public Trackable {
public:
  /// Subscribes a tracker to `handle`'s DonePlaying.
  static void Bind(const std::shared_ptr<ManagedAudioSource>& handle, std::shared_ptr<AudioResources> resources,
                   std::string clipName);

private:
  void OnDonePlaying();

  std::weak_ptr<ManagedAudioSource> m_managedAudioSource;
  std::shared_ptr<AudioResources> m_audioResources;
  std::string m_clipName;
  std::shared_ptr<UnloadTracker> m_self;   // released when done
};

}  // namespace game
