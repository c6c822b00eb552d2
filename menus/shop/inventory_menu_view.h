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

/// The item menus' panel: the bottom panel whose "confirm" bool shows the question with its Yes and No,
/// and the menu's select and back sounds.
class InventoryMenuView final : public PanelViewBase {
public:
  void Fields(engine::FieldSink& f);

  engine::Ref<engine::Animator> bottomPanelAnimator;
  engine::Ref<OvUIBtn> confirmButton;
  engine::Ref<OvUIBtn> cancelButton;
  engine::AudioClip m_menuSelectedSfx;
  engine::AudioClip m_menuBackSfx;
};

}  // namespace game
