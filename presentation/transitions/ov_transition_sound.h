#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/component.h"
#include "presentation/transitions/transition_component.h"

namespace game {

/// Plays a clip when a transition component of its object named exactly `m_playOnTransitionName` starts
/// (a panel's click as it comes in).
class OvTransitionSound final : public engine::Component, public OnTransitionStartReceiver {
public:
  void Fields(engine::FieldSink& f);
  void OnTransitionStart(const std::string& name) override;

  void SetPlayOnTransitionName(std::string name) { m_playOnTransitionName = std::move(name); }
  void SetAudioToPlay(engine::AudioClip clip) { m_audioToPlay = std::move(clip); }

private:
  std::string m_playOnTransitionName;
  engine::AudioClip m_audioToPlay;
};

}  // namespace game
