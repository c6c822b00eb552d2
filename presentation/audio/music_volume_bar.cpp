/*
 * Ties a progress bar to the music volume by polling. Awake finds the bar, Start fetches the
 * service and copies its volume into the bar, and from then on Update carries changes the other
 * way, from bar to service.
 */
#include "presentation/audio/music_volume_bar.h"

#include <cmath>

#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "framework/services/service_locator.h"
#include "framework/utils/ov_utils.h"
#include "presentation/audio/music_service.h"
#include "presentation/ui/ov_ui_prog_bar.h"

namespace game {

void MusicVolumeBar::Awake() { m_volumeBar = engine::Ref<OvUIProgBar>(GetComponent<OvUIProgBar>()); }

void MusicVolumeBar::Start() {
  if (ServiceLocator* locator = ServiceLocator::Get()) m_music = locator->GetService<MusicService>();
  MusicService* music = m_music.Get();
  OvUIProgBar* bar = m_volumeBar.Get();
  if (music == nullptr || bar == nullptr) {
    engine::Log::Warning("MusicVolumeBar on " + OvUtils::FullName(*this) +
                         (bar == nullptr ? " has no progress bar" : " found no music service") + "; it does nothing");
    return;
  }
  bar->SetPctFull(music->volume());
}

void MusicVolumeBar::Update() {
  MusicService* music = m_music.Get();
  OvUIProgBar* bar = m_volumeBar.Get();
  if (music == nullptr || bar == nullptr) return;
  const float fraction = bar->pctFull();
  // The threshold keeps SetVolume, which writes the preference store on every call, from running
  // each frame. With the volume at 0.8, a bar at 0.6 differs by 0.2 and is taken over; one at 0.75
  // is ignored.
  if (std::abs(fraction - music->volume()) >= 0.1f) music->SetVolume(fraction);
}

}  // namespace game
