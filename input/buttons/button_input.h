#pragma once

#include <cstdint>

#include "input/buttons/button_code.h"
#include "input/buttons/i_input_source.h"

namespace game {

/// The merged button state of every registered input source, brought up to date at most once per engine
/// frame by the first query of that frame. Its state belongs to the current engine, so each test starts
/// with no sources and no buttons held.
class ButtonInput {
public:
  /// Adds a source (a component implementing IInputSource); a second registration does nothing.
  static void RegisterSource(IInputSource& source);
  static void UnregisterSource(IInputSource& source);

  /// True when any button is held, except when Run is the only one.
  static bool anyButton();
  /// True when every bit of `mask` is held now and none of them was held in the previous mask.
  static bool GetButtonDown(ButtonCode mask);
  /// The merged mask of this frame and of the previous update.
  static std::uint32_t CurrentMask();
  static std::uint32_t PreviousMask();
};

}  // namespace game
