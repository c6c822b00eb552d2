#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// The command line's drawing options: screenshots of chosen frames and debug lines.
///   --screenshot-every N      every Nth frame (N >= 1)
///   --screenshot-at FRAMES    a comma list of frame numbers and ranges ("1,60,100-105")
///   --screenshot-dir DIR      where frame-NNNNNN.png files go (default "screenshots", made when missing)
///   --debug-lines             DebugDraw lines are drawn over every camera
struct RenderOptions {
  std::int64_t screenshotEvery = 0;                                 // 0: none
  std::vector<std::pair<std::int64_t, std::int64_t>> screenshotAt;  // inclusive ranges
  std::string screenshotDir = "screenshots";
  bool debugLines = false;

  /// True when `frame` (the engine's frame count) is to be written.
  bool WantsScreenshot(std::int64_t frame) const;
  /// DIR/frame-NNNNNN.png for `frame`.
  std::string ScreenshotPath(std::int64_t frame) const;
};

/// Whether `option` is one of the drawing options, and whether it takes a value.
bool IsRenderOption(std::string_view option, bool& takesValue);
/// Reads one drawing option into `out`. False, with `error` naming the option and the value, when the
/// value is malformed (the runner then exits with code 2).
bool ParseRenderOption(std::string_view option, std::string_view value, RenderOptions& out, std::string& error);
/// The lines of the usage text for these options.
std::string_view RenderOptionsUsage();

}  // namespace engine
