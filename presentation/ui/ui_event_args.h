#pragma once

#include <type_traits>

namespace game {

class ModalWindowView;

/// Base of the arguments a widget event hands its handlers; a plain click carries an empty one.
class EventArgs {
public:
  virtual ~EventArgs() = default;
  /// The shared empty arguments of a plain click.
  static const EventArgs& Empty() {
    static const EventArgs empty;
    return empty;
  }
};

/// Who raised a widget event. Senders differ in type (toolkit button, collider, multi-button, touch
/// button), so handlers only compare it with an identity they know: the raiser's most-derived address.
using EventSender = const void*;

/// The identity an object raises its events with.
template <class T>
EventSender SenderOf(const T& raiser) {
  if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(&raiser);
  else return static_cast<const void*>(&raiser);
}

/// The modal window of an open or close notification.
class ModalWindowEventArgs : public EventArgs {
public:
  explicit ModalWindowEventArgs(ModalWindowView* window) : m_window(window) {}
  ModalWindowView* window() const { return m_window; }

private:
  ModalWindowView* m_window;
};

/// An opening modal window, with whether the screen's other controls are disabled while it is open and
/// whether an overlay is shown behind it.
class ModalWindowOpenEventArgs : public ModalWindowEventArgs {
public:
  ModalWindowOpenEventArgs(ModalWindowView* window, bool disableScreenControls, bool overlayScreen)
      : ModalWindowEventArgs(window), m_disableScreenControls(disableScreenControls), m_overlayScreen(overlayScreen) {}
  bool disableScreenControls() const { return m_disableScreenControls; }
  bool overlayScreen() const { return m_overlayScreen; }

private:
  bool m_disableScreenControls;
  bool m_overlayScreen;
};

}  // namespace game
