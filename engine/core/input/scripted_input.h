#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// A mouse held by one entry of a scripted input file: its position in screen pixels and
/// the names of the buttons held ("left", "right", ...; engine/device resolves them).
struct ScriptedMouse {
  float x = 0.0f;
  float y = 0.0f;
  std::vector<std::string> buttons;
};

/// One finger held by an entry: its id and position in screen pixels.
struct ScriptedTouch {
  int id = 0;
  float x = 0.0f;
  float y = 0.0f;
};

/// One entry of "frames": the inputs it holds on every frame from `from` to `to` inclusive.
struct ScriptedInputEntry {
  int from = 1;
  int to = 1;
  std::vector<std::string> keys;                        // key names, as written
  std::vector<std::string> pad;                         // pad button names, as written
  std::vector<std::pair<std::string, float>> axes;      // axis name -> value in [-1, 1]
  std::optional<ScriptedMouse> mouse;
  std::vector<ScriptedTouch> touches;
};

/// One entry of "frameDeltas": the unscaled delta, in seconds, of frames from..to inclusive.
struct ScriptedFrameDelta {
  int from = 1;
  int to = 1;
  double seconds = 0.0;
};

/// What every entry covering one frame holds, added up. Names are views into the
/// ScriptedInput that filled it, so it must not outlive that input. Refilling the same
/// HeldInput every frame reuses its buffers, so a run allocates nothing once they have grown.
struct HeldInput {
  std::vector<std::string_view> keys;                   // each name once
  std::vector<std::string_view> pad;                    // each name once
  std::vector<std::pair<std::string_view, float>> axes; // summed over entries, clamped to [-1, 1]
  bool hasMouse = false;
  float mouseX = 0.0f;                                  // from the latest-starting entry with a mouse
  float mouseY = 0.0f;
  std::vector<std::string_view> mouseButtons;           // each name once, from every entry
  std::vector<ScriptedTouch> touches;                   // one per id; the latest-starting entry wins

  void Clear();
};

/// Problems found while reading a scripted input file. Each line names the file and the key
/// ("input.json: frames[2].to: must not be below from"). Any error rejects the whole file;
/// warnings (unknown keys) do not.
struct ScriptedInputReport {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

/// A scripted input file, read once at start: which keys, pad buttons, axes, mouse and touches
/// are held on which frames (frames count from 1, as the engine's frame count does), when the
/// run quits, the headless screen size and recorded per-frame deltas. Headless runs and tests
/// replay it; engine/device turns the held sets into presses and releases.
class ScriptedInput {
public:
  /// Reads the JSON text of a file; `source` names the file in every problem reported.
  /// Returns nothing when the text has any error.
  static std::optional<ScriptedInput> Parse(std::string_view text, std::string_view source,
                                            ScriptedInputReport& report);

  /// Reads a file from disk; a missing or unreadable file is an error naming the path.
  static std::optional<ScriptedInput> Load(const std::filesystem::path& path,
                                           ScriptedInputReport& report);

  /// Fills `out` with what is held on `frame`, added up over every entry that covers it.
  void HeldAt(int frame, HeldInput& out) const;

  /// The recorded unscaled delta of `frame`, or nothing when no "frameDeltas" entry covers it.
  std::optional<double> FrameDelta(int frame) const;

  /// The frame at whose end the run quits, when the file says so.
  std::optional<int> QuitAt() const { return m_quitAt; }

  /// The headless screen size in pixels (width, height), when the file says so.
  std::optional<std::pair<int, int>> Screen() const { return m_screen; }

  /// The entries of "frames", ordered by their first frame (file order among equals).
  const std::vector<ScriptedInputEntry>& Entries() const { return m_entries; }

private:
  std::vector<ScriptedInputEntry> m_entries;  // sorted by from, stable
  std::vector<int> m_maxTo;                   // m_maxTo[i]: the largest `to` among entries 0..i
  std::vector<ScriptedFrameDelta> m_deltas;   // sorted by from, never overlapping
  std::optional<int> m_quitAt;
  std::optional<std::pair<int, int>> m_screen;
};

}  // namespace engine
