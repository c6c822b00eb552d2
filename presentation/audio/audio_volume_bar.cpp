/*
 * Polls a progress bar each frame and copies its fill into the AudioManager volume. Awake finds
 * the bar, Start pushes the current volume into it, and from then on the bar leads; without a bar,
 * Start warns and Update does nothing.
 */
#include "presentation/audio/audio_volume_bar.h"

#include <cmath>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "framework/utils/ov_utils.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/ui/ov_ui_prog_bar.h"

namespace game {

void AudioVolumeBar::Fields(engine::FieldSink& f) { f.Add("m_volumeTestSfx", m_volumeTestSfx); }

void AudioVolumeBar::Awake() { m_volumeBar = engine::Ref<OvUIProgBar>(GetComponent<OvUIProgBar>()); }

void AudioVolumeBar::Start() {
  OvUIProgBar* bar = m_volumeBar.Get();
  if (bar == nullptr) {
    engine::Log::Warning("AudioVolumeBar on " + OvUtils::FullName(*this) + " has no progress bar; it does nothing");
    return;
  }
  bar->SetPctFull(AudioManager::volume());
}

void AudioVolumeBar::Update() {
  OvUIProgBar* bar = m_volumeBar.Get();
  if (bar == nullptr) return;
  const float fraction = bar->pctFull();
  // With the volume at 0.5, a bar at 0.58 changes nothing and one at 0.65 sets 0.65.
  if (std::abs(fraction - AudioManager::volume()) > 0.1f) {
    AudioManager::SetVolume(fraction);
    if (m_volumeTestSfx) AudioManager::PlayOneShot(m_volumeTestSfx);
  }
}

}  // namespace game
