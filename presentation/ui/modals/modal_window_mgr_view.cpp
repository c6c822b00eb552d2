/*
 * Reaches the overlay and the blocking button through their placements, giving null when a
 * placement is absent, so callers check each result.
 */
#include "presentation/ui/modals/modal_window_mgr_view.h"

namespace game {

UIHidable* ModalWindowMgrView::screenDisabledOverlay() {
  OvUISpritePlacement* placement = m_screenDisabledOverlay.Get();
  return placement != nullptr ? placement->ManagedObject() : nullptr;
}

UIBtn* ModalWindowMgrView::bigButtonThatDisablesOverlayedButtons() {
  OvUIBtnPlacement* placement = m_bigButtonThatDisablesOverlayedButtons.Get();
  return placement != nullptr ? placement->ManagedObject() : nullptr;
}

void ModalWindowMgrView::Release() {
  // Goes to the placements directly, since the accessors above would make the very objects being
  // deleted.
  if (OvUISpritePlacement* overlay = m_screenDisabledOverlay.Get()) overlay->Delete();
  if (OvUIBtnPlacement* button = m_bigButtonThatDisablesOverlayedButtons.Get()) button->Delete();
}

}  // namespace game
