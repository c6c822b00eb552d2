#pragma once

#include <cstdint>

#include "engine/core/routine/routine.h"
#include "framework/events/delegate.h"
#include "framework/mvp/model.h"
#include "presentation/ui/ui_event_args.h"
#include "presentation/ui/ui_interfaces.h"

namespace engine {
class Transform;
}

namespace game {

class ModalWindowPresenter;

/// Handlers of a close request: the model that raised it and the window.
using ModalWindowCloseRequestEvent = Delegate<EventSender, const ModalWindowEventArgs&>;
/// Handlers of an open request: the model that raised it, the window and how to open it.
using ModalWindowOpenRequestEvent = Delegate<EventSender, const ModalWindowOpenEventArgs&>;

/// The shared model through which window presenters ask the window manager to open and close their
/// windows; the manager presenter listens to its two requests.
class ModalWindowManagerModel : public Model {
public:
  virtual ModalWindowCloseRequestEvent& WindowCloseRequest() = 0;
  virtual ModalWindowOpenRequestEvent& WindowOpenRequest() = 0;
  /// Opens with the screen's other controls blocked and dimmed.
  virtual void OpenWindow(ModalWindowView* alert) = 0;
  virtual void OpenWindow(ModalWindowView* alert, bool disableScreenControls, bool overlayScreen) = 0;
  virtual void CloseWindow(ModalWindowView* alert) = 0;
};

/// What the window manager's view shows behind an open window: a dimming overlay and a full-screen
/// button that takes the clicks meant for the controls beneath. Both are made on first read.
class ModalWindowManagerView {
public:
  virtual ~ModalWindowManagerView() = default;
  virtual UIHidable* screenDisabledOverlay() = 0;
  virtual UIBtn* bigButtonThatDisablesOverlayedButtons() = 0;
};

/// A window's presenter as the manager drives it. (The presenter is also an ordinary Presenter.)
class ModalWindowPresenter {
public:
  virtual ~ModalWindowPresenter() = default;
  virtual bool isOpen() const = 0;
  virtual void Open() = 0;
  virtual void Close() = 0;
  /// Hides (true) or shows (false) the window.
  virtual void Hide(bool tf) = 0;
  /// Brings the window in; ends when it is in.
  virtual engine::Routine BringIn() = 0;
  /// Takes the window away; ends when it is gone.
  virtual engine::Routine Dismiss() = 0;
};

/// A modal window: a header, a message and confirm and cancel buttons. (The view class is also an
/// ordinary View.)
class ModalWindowView {
public:
  virtual ~ModalWindowView() = default;
  virtual engine::Transform& transform() = 0;
  /// The engine instance id of the window's object: the identity the manager's queue goes by.
  virtual std::int32_t instanceId() const = 0;
  virtual UIClickable* confirmButton() = 0;
  virtual UIClickable* cancelButton() = 0;
  virtual UIText* headerText() = 0;
  virtual UIText* messageText() = 0;
  virtual ModalWindowPresenter* windowPresenter() = 0;
  virtual void SetWindowPresenter(ModalWindowPresenter* presenter) = 0;
};

}  // namespace game
