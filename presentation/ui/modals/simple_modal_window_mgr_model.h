/*
 * Holds the two delegates a window manager subscribes to, and sends the short form of OpenWindow
 * through the full one, so both raise the same request.
 */
#pragma once

#include "framework/events/delegate.h"
#include "presentation/ui/modals/modal_window_interfaces.h"

namespace game {

/// The plain window-manager model: it only turns open and close calls into the two requests.
class SimpleModalWindowMgrModel final : public ModalWindowManagerModel, public Trackable {
public:
  // Returned by reference, so handlers are added to and removed from the model's own delegate.
  ModalWindowCloseRequestEvent& WindowCloseRequest() override { return m_windowCloseRequest; }
  ModalWindowOpenRequestEvent& WindowOpenRequest() override { return m_windowOpenRequest; }
  void OpenWindow(ModalWindowView* alert) override { OpenWindow(alert, true, true); }
  void OpenWindow(ModalWindowView* alert, bool disableScreenControls, bool overlayScreen) override;
  void CloseWindow(ModalWindowView* alert) override;

private:
  ModalWindowCloseRequestEvent m_windowCloseRequest{"ModalWindowManagerModel.WindowCloseRequest"};
  ModalWindowOpenRequestEvent m_windowOpenRequest{"ModalWindowManagerModel.WindowOpenRequest"};
};

}  // namespace game
