#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/component.h"
#include "engine/ui/pointer_receivers.h"
#include "engine/ui/ui_enums.h"

namespace engine {
class FieldSink;
}

namespace engine::ui {

/// Plays `clip` once, through the sound engine's one-shot play, at one pointer moment (`trigger`:
/// click, pointer enters, pointer leaves, press or release) while the component is enabled. A game
/// subclass may veto the sound (a sound-off setting) through CanPlay.
class ClickSound : public Component,
                   public HoverReceiver,
                   public PressReceiver,
                   public ClickReceiver,
                   public DoubleClickReceiver {
public:
  void Fields(FieldSink& f);

  const AudioClip& clip() const { return m_clip; }
  void SetClip(AudioClip clip) { m_clip = std::move(clip); }
  Trigger trigger() const { return m_trigger; }
  void SetTrigger(Trigger trigger) { m_trigger = trigger; }
  float volume() const { return m_volume; }
  void SetVolume(float volume) { m_volume = volume; }
  float pitch() const { return m_pitch; }
  void SetPitch(float pitch) { m_pitch = pitch; }

  void OnHover(bool isOver) override;
  void OnPress(bool isPressed) override;
  void OnClick() override;
  void OnDoubleClick() override;

protected:
  /// False keeps the sound quiet; the base always allows it.
  virtual bool CanPlay() const { return true; }

private:
  void Play(Trigger moment);

  AudioClip m_clip;
  Trigger m_trigger = Trigger::Click;
  float m_volume = 1.0f;
  float m_pitch = 1.0f;
};

}  // namespace engine::ui
