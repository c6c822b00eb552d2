/*
 * Starts sounds and music from a state machine, sending one-shots to AudioManager and music to the
 * located MusicService. Both actions finish on entry without waiting for playback.
 */
#include "presentation/audio/play_ov_sound_action.h"

#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "framework/services/service_locator.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/audio/music_service.h"

namespace game {

void PlayOvSoundAction::OnEnter() {
  AudioManager::PlayOneShot(sfx);
  Finish();
}

void PlayOvMusicAction::OnEnter() {
  ServiceLocator* locator = ServiceLocator::Get();
  // Looked up at each entry rather than kept, so the action uses whichever service the locator
  // offers at that moment.
  MusicService* service = locator != nullptr ? locator->GetService<MusicService>().Get() : nullptr;
  if (service != nullptr) {
    service->PlayMusic(music, loop, fade);
  } else {
    engine::Log::Warning("PlayOvMusicAction in state '" + StateName() + "' on " + Owner().Name() +
                         ": no music service; nothing plays");
  }
  Finish();
}

}  // namespace game
