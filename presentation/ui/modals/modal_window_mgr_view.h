#pragma once

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/ref.h"
#include "framework/mvp/mb_view.h"
#include "presentation/ui/modals/modal_window_interfaces.h"
#include "presentation/ui/ov_ui_placements.h"
#include "presentation/ui/ov_ui_sprite.h"

namespace game {

/// The window manager's view: the overlay and the blocking button come from two template placements,
/// made on first read and deleted by Release (which leaves the view itself active).
class ModalWindowMgrView final : public MBView, public ModalWindowManagerView {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_screenDisabledOverlay", m_screenDisabledOverlay);
    f.Add("m_bigButtonThatDisablesOverlayedButtons", m_bigButtonThatDisablesOverlayedButtons);
  }

  UIHidable* screenDisabledOverlay() override;
  UIBtn* bigButtonThatDisablesOverlayedButtons() override;
  /// Deletes both placed objects.
  void Release() override;

  void SetPlacements(OvUISpritePlacement* overlay, OvUIBtnPlacement* button) {
    m_screenDisabledOverlay = overlay;
    m_bigButtonThatDisablesOverlayedButtons = button;
  }

private:
  engine::Ref<OvUISpritePlacement> m_screenDisabledOverlay;
  engine::Ref<OvUIBtnPlacement> m_bigButtonThatDisablesOverlayedButtons;
};

}  // namespace game
