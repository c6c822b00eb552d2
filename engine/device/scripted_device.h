#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input/scripted_input.h"
#include "engine/core/math/vec2.h"
#include "engine/device/device_sample.h"
#include "engine/device/input_map.h"
#include "engine/device/key_code.h"

namespace engine {

/// Plays a scripted input file as if it were the devices: each frame's sample holds what the
/// entries covering that frame hold, added up. Key names are KeyCode names, "pad" names the
/// actions and "axes" the axes of the InputMap (a file with either gives the run a player-0
/// controller), mouse buttons are "left", "right" and "middle". A mouse position holds for
/// its entry's frames and then stays where it was last put; a touch id held on consecutive
/// frames is one touch with that finger id. An entry with an unknown name is reported with
/// the file and key and skipped; the rest of the file still plays.
class ScriptedDevice {
public:
  /// Names are resolved once, here; `source` names the file in log lines.
  ScriptedDevice(const ScriptedInput& script, std::string source, const InputMap& map);

  /// What the file holds on `frame`. Frames are asked for in increasing order (the mouse
  /// remembers where it was last put).
  void Sample(int frame, DeviceSample& out);

  bool hasPad() const { return m_hasPad; }
  /// Number of entries skipped for unknown names.
  int skippedEntries() const { return m_skipped; }

private:
  struct Entry {
    int from = 1;
    int to = 1;
    std::vector<KeyCode> keys;
    std::vector<int> actions;
    std::vector<std::pair<int, float>> axes;
    bool hasMouse = false;
    Vec2 mouse;
    std::uint8_t mouseButtons = 0;
    std::vector<ScriptedTouch> touches;
  };

  std::vector<Entry> m_entries;   // by first frame, as the script orders them
  std::vector<int> m_maxTo;       // m_maxTo[i]: the last frame any of entries 0..i holds
  bool m_hasPad = false;
  int m_skipped = 0;
  Vec2 m_mouse;                   // where the mouse was last put
};

/// "left" 0, "right" 1, "middle" 2; -1 for any other name.
int MouseButtonFromName(std::string_view name);
/// The reverse: "left", "right", "middle", or "" for another index.
const char* MouseButtonName(int button);

}  // namespace engine
