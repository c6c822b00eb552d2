/*
 * Raises each request with this model as sender; while a request has no handler the call is
 * dropped, not kept for a manager that binds later.
 */
#include "presentation/ui/modals/simple_modal_window_mgr_model.h"

namespace game {

void SimpleModalWindowMgrModel::OpenWindow(ModalWindowView* alert, bool disableScreenControls, bool overlayScreen) {
  if (m_windowOpenRequest.Empty()) return;   // nobody manages windows: nothing to build
  m_windowOpenRequest.Invoke(SenderOf(*this), ModalWindowOpenEventArgs(alert, disableScreenControls, overlayScreen));
}

void SimpleModalWindowMgrModel::CloseWindow(ModalWindowView* alert) {
  if (m_windowCloseRequest.Empty()) return;
  m_windowCloseRequest.Invoke(SenderOf(*this), ModalWindowEventArgs(alert));
}

}  // namespace game
