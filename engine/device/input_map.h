#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/device_sample.h"

namespace engine {

/// The game's named controller actions for player 0 ("Action1", "DPadLeft", "LeftStickX"),
/// bound to SDL game-controller buttons and axes by a mapping file
/// (data/settings/input_actions.json). Sticks read -1..1 and triggers 0..1, with no dead zone:
/// callers compare against their own thresholds.
class InputMap {
public:
  static constexpr int PAD_BUTTON_COUNT = 21;   // SDL_CONTROLLER_BUTTON_MAX
  static constexpr int PAD_AXIS_COUNT = 6;      // SDL_CONTROLLER_AXIS_MAX

  struct Action {
    std::string name;
    std::vector<int> buttons;   // SDL_GameControllerButton values; any of them holds the action
  };
  struct Axis {
    std::string name;
    int axis = -1;              // SDL_GameControllerAxis, -1 when unbound
    bool invert = false;
  };

  /// The mapping the game ships with, used when no file can be read.
  static InputMap Defaults();
  /// Reads a mapping file. A missing or malformed file logs an error naming it and gives the
  /// defaults; an SDL name that SDL does not know logs an error naming the file and key, and
  /// that action stays unbound.
  static InputMap LoadFile(const std::filesystem::path& file);
  /// The same from text; `source` names the file in log lines.
  static InputMap Parse(std::string_view text, std::string_view source);

  int FindAction(std::string_view name) const;   // -1 when the mapping has no such action
  int FindAxis(std::string_view name) const;
  const std::vector<Action>& actions() const { return m_actions; }
  const std::vector<Axis>& axes() const { return m_axes; }

  /// Turns a controller's buttons and raw axes into the sample's actions and axes.
  void Evaluate(const std::array<bool, PAD_BUTTON_COUNT>& buttons,
                const std::array<std::int16_t, PAD_AXIS_COUNT>& rawAxes, DeviceSample& out) const;

  /// The mapping in use (the defaults until one is set).
  static const InputMap& Current();
  static void SetCurrent(InputMap map);

  /// Whether player 0 holds the named action this frame. Other players, no controller: false.
  /// A name the mapping lacks logs one warning per name and reads false.
  static bool GetButton(int player, std::string_view name);
  /// The named axis of player 0 this frame; 0 without a controller or for an unknown name.
  static float GetAxis(int player, std::string_view name);

private:
  std::vector<Action> m_actions;
  std::vector<Axis> m_axes;
  std::set<std::string, std::less<>> m_warned;   // unknown names already reported
};

}  // namespace engine
