/*
 * Plays a clip on each click of a button by listening to its Clicked event while enabled.
 */
#include "presentation/ui/ov_ui_btn_click_sound.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "presentation/audio/audio_channel.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/ui/ov_ui_btn.h"

namespace game {

void OvUIBtnClickSound::Fields(engine::FieldSink& f) { f.Add("m_clickedSfx", m_clickedSfx); }

void OvUIBtnClickSound::OnEnable() {
  m_button = GetComponent<OvUIBtn>();
  if (OvUIBtn* button = m_button.Get()) button->Clicked().Add(*this, &OvUIBtnClickSound::PlaySound);
}

void OvUIBtnClickSound::OnDisable() {
  // Uses the reference kept by OnEnable, not a new lookup, so the handler comes off the same
  // button it was added to.
  if (OvUIBtn* button = m_button.Get()) button->Clicked().Remove(*this, &OvUIBtnClickSound::PlaySound);
}

void OvUIBtnClickSound::PlaySound() {
  if (m_clickedSfx) AudioManager::PlayOneShot(m_clickedSfx, AudioChannel::DEFAULT);
}

}  // namespace game
