#pragma once

#include "engine/core/math/vec2.h"
#include "engine/device/key_code.h"

namespace engine::ui {

// What the toolkit tells the components of the object under a pointer. Each is sent with
// engine::SendToComponents to every component of the object that implements it (disabled ones too:
// a receiver tests its own enabled flag), and no receiver is required.

/// The mouse came over the object (true) or left it (false).
class HoverReceiver {
public:
  virtual ~HoverReceiver() = default;
  virtual void OnHover(bool isOver) = 0;
};

/// A pointer went down on the object (true), or the pointer that went down on it came up, wherever it
/// is then (false). Code sends it too, to press a button from a script.
class PressReceiver {
public:
  virtual ~PressReceiver() = default;
  virtual void OnPress(bool isPressed) = 0;
};

/// The pointer that pressed the object came up over it.
class ClickReceiver {
public:
  virtual ~ClickReceiver() = default;
  virtual void OnClick() = 0;
};

/// A second click on the same object within 0.25 s of real time, after its click.
class DoubleClickReceiver {
public:
  virtual ~DoubleClickReceiver() = default;
  virtual void OnDoubleClick() = 0;
};

/// The pointer that pressed the object moved by `screenDelta` pixels this frame.
class DragReceiver {
public:
  virtual ~DragReceiver() = default;
  virtual void OnDrag(Vec2 screenDelta) = 0;
};

/// A navigation key went down while the object is the selected one.
class KeyReceiver {
public:
  virtual ~KeyReceiver() = default;
  virtual void OnKey(KeyCode key) = 0;
};

}  // namespace engine::ui
