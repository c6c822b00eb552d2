/*
 * Maps hover, press, click and double-click callbacks onto trigger moments and hands them to Play,
 * which sounds the clip only for the moment chosen in the fields.
 */
#include "engine/ui/click_sound.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/core/reflect/field_sink.h"

namespace engine::ui {

void ClickSound::Fields(FieldSink& f) {
  f.Add("clip", m_clip);
  f.Add("trigger", m_trigger);
  f.Add("volume", m_volume);
  f.Add("pitch", m_pitch);
}

void ClickSound::Play(Trigger moment) {
  // CanPlay comes last, so an override is asked only when a sound would otherwise start.
  if (moment != m_trigger || !IsEnabled() || !m_clip || !CanPlay()) return;
  Audio::PlayClipOnce(m_clip, m_volume, m_pitch);
}

void ClickSound::OnHover(bool isOver) { Play(isOver ? Trigger::PointerEnters : Trigger::PointerLeaves); }
void ClickSound::OnPress(bool isPressed) { Play(isPressed ? Trigger::Press : Trigger::Release); }
void ClickSound::OnClick() { Play(Trigger::Click); }
void ClickSound::OnDoubleClick() { Play(Trigger::DoubleClick); }

}  // namespace engine::ui
