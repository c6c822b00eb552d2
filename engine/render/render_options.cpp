/*
 * Parses the command line's drawing options and answers, frame by frame, whether a screenshot is
 * due and what its file is called. IsRenderOption tells the caller whether a value belongs to the
 * option, and ParseRenderOption reads the pair into a RenderOptions. A malformed value leaves
 * those options as they were and only sets the error text.
 */
#include "engine/render/render_options.h"

#include <charconv>
#include <cstdio>

namespace engine {
namespace {

// Takes the whole text or nothing: "12x", "+5", " 5" and numbers too big for 64 bits all fail. A
// minus sign does parse, so callers check the range.
bool ParseCount(std::string_view text, std::int64_t& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

bool RenderOptions::WantsScreenshot(std::int64_t frame) const {
  // The first test also keeps a zero interval out of the modulo.
  if (screenshotEvery > 0 && frame % screenshotEvery == 0) return true;
  for (const auto& [first, last] : screenshotAt)
    if (frame >= first && frame <= last) return true;
  return false;
}

std::string RenderOptions::ScreenshotPath(std::int64_t frame) const {
  // The longest 64-bit number has 20 characters with its sign, which makes 31 bytes with the rest
  // of the name and the final zero. Frame 42 gives frame-000042.png.
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06lld.png", static_cast<long long>(frame));
  if (screenshotDir.empty()) return name;
  return screenshotDir + (screenshotDir.back() == '/' ? "" : "/") + name;
}

bool IsRenderOption(std::string_view option, bool& takesValue) {
  takesValue = option == "--screenshot-every" || option == "--screenshot-at" || option == "--screenshot-dir";
  return takesValue || option == "--debug-lines";
}

bool ParseRenderOption(std::string_view option, std::string_view value, RenderOptions& out, std::string& error) {
  const std::string quoted = "'" + std::string(value) + "'";
  if (option == "--debug-lines") {
    out.debugLines = true;
    return true;
  }
  if (option == "--screenshot-every") {
    std::int64_t n = 0;
    if (!ParseCount(value, n) || n < 1) {
      error = "--screenshot-every: expected a whole number of at least 1, got " + quoted;
      return false;
    }
    out.screenshotEvery = n;
    return true;
  }
  if (option == "--screenshot-dir") {
    if (value.empty()) {
      error = "--screenshot-dir: expected a folder, got ''";
      return false;
    }
    out.screenshotDir = std::string(value);
    return true;
  }
  if (option == "--screenshot-at") {
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
    std::size_t start = 0;
    // With <=, an empty value or a trailing comma still yields an empty part, which ParseCount
    // refuses.
    while (start <= value.size()) {
      const std::size_t comma = value.find(',', start);
      const std::string_view part = value.substr(start, comma == std::string_view::npos ? value.npos : comma - start);
      std::int64_t first = 0, last = 0;
      const std::size_t dash = part.find('-');
      // A single number becomes a range of one: 1,100-105 gives (1, 1) and (100, 105).
      const bool ok = dash == std::string_view::npos
                          ? ParseCount(part, first) && (last = first, true)
                          : ParseCount(part.substr(0, dash), first) && ParseCount(part.substr(dash + 1), last);
      if (!ok || first < 1 || last < first) {
        error = "--screenshot-at: expected frame numbers and ranges like 1,60,100-105, got " + quoted;
        return false;
      }
      ranges.emplace_back(first, last);
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    // Appended, so repeated options add up, and only after every part has passed.
    out.screenshotAt.insert(out.screenshotAt.end(), ranges.begin(), ranges.end());
    return true;
  }
  error = "unknown option '" + std::string(option) + "'";
  return false;
}

std::string_view RenderOptionsUsage() {
  return "  --screenshot-every N    write every Nth frame to a PNG file (N >= 1)\n"
         "  --screenshot-at FRAMES  write these frames, e.g. 1,60,100-105\n"
         "  --screenshot-dir DIR    folder of the frame-NNNNNN.png files (default: screenshots)\n"
         "  --debug-lines           draw debug lines over every camera\n";
}

}  // namespace engine
