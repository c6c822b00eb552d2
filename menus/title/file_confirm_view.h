#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/ref.h"
#include "framework/mvp/mb_view.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvUIBtn;

/// The two-button confirmation panel's buttons and its back sound.
class FileConfirmView final : public MBView {
public:
  void Fields(engine::FieldSink& f);

  engine::Ref<OvUIBtn> m_confirmButton;
  engine::Ref<OvUIBtn> m_cancelButton;
  engine::AudioClip m_menuBackSfx;
};

}  // namespace game
