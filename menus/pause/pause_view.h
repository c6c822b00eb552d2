#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/ref.h"
#include "presentation/ui/panel_view_base.h"

namespace engine {
class Animator;
class FieldSink;
}  // namespace engine

namespace game {

class OvUIBtn;

/// The pause menu's panel: its buttons, the animator whose booleans choose the page shown, and the menu's
/// select and back sounds.
class PauseView final : public PanelViewBase {
public:
  void Fields(engine::FieldSink& f);

  engine::Ref<OvUIBtn> m_mapButton;
  engine::Ref<OvUIBtn> m_inventoryButton;
  engine::Ref<OvUIBtn> m_resumeButton;
  engine::Ref<OvUIBtn> m_confirmButton;
  engine::Ref<OvUIBtn> m_cancelButton;
  engine::Ref<engine::Animator> m_guiAnimator;
  engine::AudioClip m_menuSelectedSfx;
  engine::AudioClip m_menuBackSfx;
};

}  // namespace game
