/*
 * Translates named game actions and axes to SDL controller inputs, as described by a JSON mapping.
 * Parsing builds two lists whose positions serve as the indices used in device samples and in
 * Input. Evaluate turns raw controller state into a sample through those indices, and the static
 * getters look up a name in the current mapping and read the result back from Input. Errors inside
 * a mapping are logged and cost only the entry or section concerned, while text that is no JSON
 * object gives way to the built-in mapping.
 */
#include "engine/device/input_map.h"

#include <SDL_gamecontroller.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/log/log.h"
#include "engine/device/input.h"

namespace engine {
namespace {

// Has to remain a valid JSON object: Parse falls back to Defaults, which parses this text, so a
// broken one would make the two call each other without end.
constexpr std::string_view DEFAULT_MAPPING = R"({
  "buttons": {"Action1": ["a"], "Action2": ["b"], "Action3": ["x"], "Action4": ["y"],
              "DPadLeft": ["dpleft"], "DPadRight": ["dpright"], "DPadUp": ["dpup"], "DPadDown": ["dpdown"],
              "Start": ["start"], "Back": ["back"], "Menu": [], "Pause": [], "Select": [],
              "LeftBumper": ["leftshoulder"], "RightBumper": ["rightshoulder"]},
  "axes": {"LeftStickX": {"axis": "leftx"}, "LeftStickY": {"axis": "lefty", "invert": true},
           "LeftTrigger": {"axis": "lefttrigger"}, "RightTrigger": {"axis": "righttrigger"}}
})";

InputMap& CurrentMap() {
  // Starting from the defaults lets lookups work before SetCurrent has been called.
  static InputMap map = InputMap::Defaults();
  return map;
}

std::string Where(std::string_view source, const std::string& key) { return std::string(source) + ": " + key; }

}  // namespace

InputMap InputMap::Defaults() { return Parse(DEFAULT_MAPPING, "built-in input mapping"); }

InputMap InputMap::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error(file.string() + ": cannot be read; using the built-in input mapping");
    return Defaults();
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(text, file.string());
}

InputMap InputMap::Parse(std::string_view text, std::string_view source) {
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // test catches.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error(std::string(source) + ": not a JSON object; using the built-in input mapping");
    return Defaults();
  }
  InputMap map;
  if (auto buttons = doc.find("buttons"); buttons != doc.end()) {
    if (!buttons->is_object()) {
      Log::Error(Where(source, "buttons") + ": must be an object of action name to button names");
    } else {
      // The library's default object type iterates in key order, not file order, so indices follow
      // the sorted names. In the built-in mapping "Back" gets index 4, right after the four
      // "Action" entries, although it is written later.
      for (const auto& [name, list] : buttons->items()) {
        Action action{name, {}};
        const std::string key = "buttons." + name;
        bool bad = !list.is_array();
        if (bad) Log::Error(Where(source, key) + ": must be a list of controller button names; " + name + " stays unbound");
        for (std::size_t i = 0; !bad && i < list.size(); ++i) {
          const SDL_GameControllerButton b =
              list[i].is_string() ? SDL_GameControllerGetButtonFromString(list[i].get<std::string>().c_str())
                                  : SDL_CONTROLLER_BUTTON_INVALID;
          // One unknown entry unbinds the whole action: a valid name followed by a bad one leaves
          // an empty list, not half a binding.
          if (b == SDL_CONTROLLER_BUTTON_INVALID) {
            Log::Error(Where(source, key + "[" + std::to_string(i) + "]") + ": unknown controller button " +
                       list[i].dump() + "; " + name + " stays unbound");
            bad = true;
          } else {
            action.buttons.push_back(int(b));
          }
        }
        if (bad) action.buttons.clear();
        // The limit keeps each index inside the sample's fixed-size bitset, which Evaluate sets
        // without a check of its own.
        if (int(map.m_actions.size()) >= MAX_PAD_ACTIONS) {
          Log::Error(Where(source, key) + ": more than " + std::to_string(MAX_PAD_ACTIONS) + " actions; ignored");
          continue;
        }
        // An action without buttons is still added, so looking up its name succeeds and reads
        // false without a warning.
        map.m_actions.push_back(std::move(action));
      }
    }
  }
  if (auto axes = doc.find("axes"); axes != doc.end()) {
    if (!axes->is_object()) {
      Log::Error(Where(source, "axes") + ": must be an object of axis name to {\"axis\": name}");
    } else {
      for (const auto& [name, binding] : axes->items()) {
        // -1 marks an unbound axis; Evaluate gives it the value 0.
        Axis axis{name, -1, false};
        const std::string key = "axes." + name;
        // The end iterator is only a placeholder when the binding is no object; the later uses
        // test is_object again before comparing or reading it.
        const auto sdlName = binding.is_object() ? binding.find("axis") : binding.end();
        const SDL_GameControllerAxis a = binding.is_object() && sdlName != binding.end() && sdlName->is_string()
                                             ? SDL_GameControllerGetAxisFromString(sdlName->get<std::string>().c_str())
                                             : SDL_CONTROLLER_AXIS_INVALID;
        if (a == SDL_CONTROLLER_AXIS_INVALID) {
          Log::Error(Where(source, key + ".axis") + ": unknown controller axis " +
                     (binding.is_object() && sdlName != binding.end() ? sdlName->dump() : std::string("(missing)")) + "; " +
                     name + " stays unbound");
        } else {
          axis.axis = int(a);
        }
        if (binding.is_object()) {
          if (auto invert = binding.find("invert"); invert != binding.end()) {
            if (invert->is_boolean()) {
              axis.invert = invert->get<bool>();
            } else {
              Log::Error(Where(source, key + ".invert") + ": must be true or false; not inverted");
            }
          }
        }
        // Evaluate writes to a fixed array by this index, so entries beyond its size must not be
        // stored.
        if (int(map.m_axes.size()) >= MAX_PAD_AXES) {
          Log::Error(Where(source, key) + ": more than " + std::to_string(MAX_PAD_AXES) + " axes; ignored");
          continue;
        }
        map.m_axes.push_back(std::move(axis));
      }
    }
  }
  return map;
}

// Returns the list position, or -1 for an unknown name; the comparison is exact, including case.
int InputMap::FindAction(std::string_view name) const {
  for (std::size_t i = 0; i < m_actions.size(); ++i) {
    if (m_actions[i].name == name) return int(i);
  }
  return -1;
}

int InputMap::FindAxis(std::string_view name) const {
  for (std::size_t i = 0; i < m_axes.size(); ++i) {
    if (m_axes[i].name == name) return int(i);
  }
  return -1;
}

void InputMap::Evaluate(const std::array<bool, PAD_BUTTON_COUNT>& buttons,
                        const std::array<std::int16_t, PAD_AXIS_COUNT>& rawAxes, DeviceSample& out) const {
  // Cleared first because the loop below only sets bits, and an action released since the last
  // call would otherwise stay held.
  out.padActions.reset();
  for (std::size_t i = 0; i < m_actions.size(); ++i) {
    for (int b : m_actions[i].buttons) {
      // Buttons of one action are alternatives: any one of them held is enough.
      if (b >= 0 && b < PAD_BUTTON_COUNT && buttons[std::size_t(b)]) out.padActions.set(i);
    }
  }
  for (std::size_t i = 0; i < m_axes.size(); ++i) {
    const Axis& a = m_axes[i];
    float value = 0.0f;
    if (a.axis >= 0 && a.axis < PAD_AXIS_COUNT) {
      // The raw range is lopsided: 32767 gives exactly 1, while -32768 gives slightly less than -1
      // and is clamped below.
      value = float(rawAxes[std::size_t(a.axis)]) / 32767.0f;
      const bool trigger = a.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
      // Triggers are limited to 0..1 and sticks to -1..1. Clamping comes before the inversion, so
      // an inverted trigger runs from 0 to -1; the other way round it would be stuck at 0.
      value = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
      if (a.invert) value = -value;
      if (value == 0.0f) value = 0.0f;   // never -0, which would print differently in the input log
    }
    out.padAxes[i] = value;
  }
}

const InputMap& InputMap::Current() { return CurrentMap(); }

// Indices found through the old mapping may name other actions in the new one, and references from
// Current now show the new content.
void InputMap::SetCurrent(InputMap map) { CurrentMap() = std::move(map); }

bool InputMap::GetButton(int player, std::string_view name) {
  InputMap& map = CurrentMap();
  const int action = map.FindAction(name);
  if (action < 0) {
    // The insert succeeds only the first time, so a name polled every frame is reported once.
    // GetAxis shares this set, so a name missing from both lists gives a single warning.
    if (map.m_warned.insert(std::string(name)).second) {
      Log::Warning("input mapping has no button action '" + std::string(name) + "'; it reads false");
    }
    return false;
  }
  // Only player 0 has controller state; other players read false even for a known action.
  return player == 0 && Input::PadAction(action);
}

float InputMap::GetAxis(int player, std::string_view name) {
  InputMap& map = CurrentMap();
  const int axis = map.FindAxis(name);
  if (axis < 0) {
    if (map.m_warned.insert(std::string(name)).second) {
      Log::Warning("input mapping has no axis '" + std::string(name) + "'; it reads 0");
    }
    return 0.0f;
  }
  return player == 0 ? Input::PadAxis(axis) : 0.0f;
}

}  // namespace engine
