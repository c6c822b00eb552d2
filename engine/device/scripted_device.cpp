/*
 * Resolves a script's names to key codes, mapping indices and button bits at construction, then
 * answers each frame by merging the entries that cover it. m_entries and m_maxTo grow in step, and
 * the running maximum lets sampling search past finished entries. This relies on the entries being
 * ordered by first frame. The mouse position is the one thing carried from sample to sample, so
 * frames must be asked for in increasing order.
 */
#include "engine/device/scripted_device.h"

#include <algorithm>

#include "engine/core/log/log.h"

namespace engine {

int MouseButtonFromName(std::string_view name) {
  if (name == "left") return 0;
  if (name == "right") return 1;
  if (name == "middle") return 2;
  return -1;
}

const char* MouseButtonName(int button) {
  switch (button) {
    case 0: return "left";
    case 1: return "right";
    case 2: return "middle";
    default: return "";
  }
}

ScriptedDevice::ScriptedDevice(const ScriptedInput& script, std::string source, const InputMap& map) {
  const auto& entries = script.Entries();
  for (std::size_t n = 0; n < entries.size(); ++n) {
    const ScriptedInputEntry& in = entries[n];
    // The index is the one in the script, which can differ from the index in m_entries once an
    // entry was skipped.
    const std::string at = source + ": frames[" + std::to_string(n) + "].";
    std::vector<std::string> problems;
    Entry e;
    e.from = in.from;
    e.to = in.to;
    for (std::size_t i = 0; i < in.keys.size(); ++i) {
      if (auto key = KeyFromName(in.keys[i])) {
        e.keys.push_back(*key);
      } else {
        problems.push_back(at + "keys[" + std::to_string(i) + "]: unknown key '" + in.keys[i] + "'");
      }
    }
    for (std::size_t i = 0; i < in.pad.size(); ++i) {
      const int action = map.FindAction(in.pad[i]);
      if (action >= 0) {
        e.actions.push_back(action);
      } else {
        problems.push_back(at + "pad[" + std::to_string(i) + "]: unknown pad action '" + in.pad[i] + "'");
      }
    }
    for (const auto& [name, value] : in.axes) {
      const int axis = map.FindAxis(name);
      if (axis >= 0) {
        e.axes.emplace_back(axis, value);
      } else {
        problems.push_back(at + "axes." + name + ": unknown pad axis '" + name + "'");
      }
    }
    if (in.mouse) {
      e.hasMouse = true;
      e.mouse = {in.mouse->x, in.mouse->y};
      for (std::size_t i = 0; i < in.mouse->buttons.size(); ++i) {
        const int b = MouseButtonFromName(in.mouse->buttons[i]);
        if (b >= 0) {
          e.mouseButtons |= std::uint8_t(1u << b);
        } else {
          problems.push_back(at + "mouse.buttons[" + std::to_string(i) + "]: unknown mouse button '" +
                             in.mouse->buttons[i] + "' (left, right or middle)");
        }
      }
    }
    e.touches = in.touches;
    // Checked after the whole entry was read, so one run reports all its bad names. The partly
    // filled entry is dropped whole, without touching m_hasPad or m_maxTo.
    if (!problems.empty()) {
      for (const std::string& p : problems) Log::Error(p + "; the entry is skipped");
      ++m_skipped;
      continue;
    }
    m_hasPad = m_hasPad || !e.actions.empty() || !e.axes.empty();
    // End frames 10, 4, 12 are stored as 10, 10, 12. The list never decreases, which the binary
    // search in Sample needs.
    m_maxTo.push_back(m_maxTo.empty() ? e.to : std::max(m_maxTo.back(), e.to));
    m_entries.push_back(std::move(e));
  }
}

void ScriptedDevice::Sample(int frame, DeviceSample& out) {
  out.Clear();
  out.contactIdsAreFingerIds = true;
  // Holds for the whole run, including frames where no entry touches the pad.
  out.padConnected = m_hasPad;
  int mouseFrom = -1;
  // Entries before `first` all ended before this frame: a long recording costs no more per frame.
  const auto first = std::size_t(std::lower_bound(m_maxTo.begin(), m_maxTo.end(), frame) - m_maxTo.begin());
  // With end frames 10, 4, 12, frame 11 starts at index 2. Frame 5 starts at index 0, so the entry
  // that ended at 4 still has to be passed over inside the loop.
  for (std::size_t i = first; i < m_entries.size(); ++i) {
    const Entry& e = m_entries[i];
    if (e.from > frame) break;
    if (e.to < frame) continue;
    for (KeyCode k : e.keys) out.keys.set(std::size_t(k));
    for (int a : e.actions) out.padActions.set(std::size_t(a));
    // Overlapping entries add up and are clamped after the loop: 0.75 and 0.5 make 1.25, which
    // reads as 1.
    for (const auto& [axis, value] : e.axes) out.padAxes[std::size_t(axis)] += value;
    if (e.hasMouse) {
      out.mouseButtons |= e.mouseButtons;
      // With equal start frames, the entry further down the script wins.
      if (e.from >= mouseFrom) {   // the latest-starting entry puts the mouse
        mouseFrom = e.from;
        m_mouse = e.mouse;
      }
    }
    for (const ScriptedTouch& t : e.touches) {
      auto it = std::find_if(out.contacts.begin(), out.contacts.end(),
                             [&](const DeviceSample::Contact& c) { return c.id == t.id; });
      if (it == out.contacts.end()) {
        out.contacts.push_back({t.id, {t.x, t.y}, false});
      } else {
        it->position = {t.x, t.y};   // the later-starting entry wins
      }
    }
  }
  for (float& v : out.padAxes) v = std::clamp(v, -1.0f, 1.0f);
  out.mousePosition = m_mouse;
}

}  // namespace engine
