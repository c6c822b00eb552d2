#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvUIBtn;

/// Plays a click sound for the button on its own object. The button is looked up afresh at every enable,
/// so a button swapped while disabled is followed.
class OvUIBtnClickSound final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void OnEnable() override;
  void OnDisable() override;
  /// Plays the clip once on the default channel; silent without one.
  void PlaySound();

  engine::AudioClip m_clickedSfx;

private:
  engine::Ref<OvUIBtn> m_button;
};

}  // namespace game
