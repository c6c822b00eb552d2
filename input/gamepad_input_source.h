#pragma once

#include <cstdint>

#include "engine/core/scene/component.h"
#include "input/buttons/i_input_source.h"

namespace game {

/// Player 0's game controller as logical buttons, read by named action through the engine's input mapping
/// (data/settings/input_actions.json). Sticks count past 0.2 (down needs 0.75), triggers past 0.5, all
/// strictly; one face button can hold two logical buttons (Action1 is Jump and Ok). A controller always
/// runs: Run is held at all times. Registers with ButtonInput while enabled; refreshes at most once per engine
/// frame, in its frame hook or in GetButtons, whichever comes first, so a merge run by an earlier query (a
/// physics step polls before any frame hook) still sees this frame's press.
class GamepadInputSource final : public engine::Component, public IInputSource {
public:
  /// Before ButtonInput's merge.
  static constexpr int EXECUTION_ORDER = -31000;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  std::uint32_t GetButtons() override;

private:
  /// Action and axis indexes of the mapping, looked up once when enabled (-1: the mapping lacks the name).
  struct Bindings {
    int dPadLeft = -1, dPadRight = -1, dPadUp = -1, dPadDown = -1;
    int action1 = -1, action2 = -1, action3 = -1, action4 = -1;
    int start = -1, menu = -1, pause = -1, back = -1, select = -1;
    int leftStickX = -1, leftStickY = -1, leftTrigger = -1, rightTrigger = -1;
  };

  void Refresh();

  Bindings m_bindings;
  std::int64_t m_lastFrameUpdated = 0;   // engine frame of the last refresh
  std::uint32_t m_currentButtonCodes = 0;
};

}  // namespace game
