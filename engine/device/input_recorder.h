#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/math/vec2.h"
#include "engine/device/device_sample.h"
#include "engine/device/key_code.h"

namespace engine {

/// Records a run in the scripted input format, so it can be replayed headless frame for frame:
/// one entry per stretch of frames that hold the same keys, mouse position and buttons,
/// touches at the same positions, and player-0 actions and axes; plus the screen size, each
/// frame's unscaled delta (run-length encoded) and the last recorded frame as "quitAt".
/// Captures what Input holds after the frame's events were read.
class InputRecorder {
public:
  static constexpr int WRITE_EVERY = 600;   // frames between writes, so a crash keeps most of a run

  explicit InputRecorder(std::filesystem::path file);

  void SetScreen(int width, int height) { m_screen = {width, height}; }
  /// Adds `frame` (frames come in increasing order) with its unscaled delta. Writes the file
  /// every WRITE_EVERY frames.
  void Capture(std::int64_t frame, double unscaledDelta);
  /// Writes the file atomically; false (with an error logged) when it cannot.
  bool Write() const;

  const std::filesystem::path& file() const { return m_file; }

private:
  struct FingerAt {
    int fingerId;
    Vec2 position;
    bool operator==(const FingerAt&) const = default;
  };
  struct State {
    std::vector<KeyCode> keys;
    Vec2 mouse;
    std::uint8_t mouseButtons = 0;
    std::vector<FingerAt> touches;
    std::bitset<MAX_PAD_ACTIONS> pad;
    std::array<float, MAX_PAD_AXES> axes{};
    bool operator==(const State&) const = default;
  };
  struct Stretch {
    std::int64_t from;
    std::int64_t to;
    State state;
  };
  struct DeltaRun {
    std::int64_t from;
    std::int64_t to;
    double seconds;
  };

  std::filesystem::path m_file;
  std::optional<std::pair<int, int>> m_screen;
  std::vector<Stretch> m_stretches;
  std::vector<DeltaRun> m_deltas;
  State m_now;                      // reused every frame
  std::int64_t m_lastFrame = 0;
};

}  // namespace engine
