/*
 * Ties the unloading of a clip to the end of one play, through an object that owns itself in
 * between. Bind fills a tracker, gives it a shared pointer to itself and subscribes it.
 * OnDonePlaying takes that pointer back, unsubscribes, unloads the clip and lets the tracker die
 * on return.
 */
#include "presentation/audio/unload_tracker.h"

namespace game {

void UnloadTracker::Bind(const std::shared_ptr<ManagedAudioSource>& handle, std::shared_ptr<AudioResources> resources,
                         std::string clipName) {
  auto tracker = std::make_shared<UnloadTracker>();
  // Kept as a weak pointer, so a waiting tracker does not itself keep the source alive.
  tracker->m_managedAudioSource = handle;
  tracker->m_audioResources = std::move(resources);
  tracker->m_clipName = std::move(clipName);
  // The local pointer ends with Bind; without this second one the tracker would be destroyed
  // before the event came.
  tracker->m_self = tracker;
  handle->DonePlaying().Add(*tracker, &UnloadTracker::OnDonePlaying);
}

void UnloadTracker::OnDonePlaying() {
  std::shared_ptr<UnloadTracker> keep = std::move(m_self);   // this dies at the end of the call
  if (auto handle = m_managedAudioSource.lock()) handle->DonePlaying().Remove(*this, &UnloadTracker::OnDonePlaying);
  if (m_audioResources) m_audioResources->UnloadClip(m_clipName);
}

}  // namespace game
