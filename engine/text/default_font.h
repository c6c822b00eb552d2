#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// Where the text of the game comes from when a label names no font of its own.
struct DefaultFontChoice {
  std::filesystem::path file;   // empty: the built-in bitmap font
  std::string reason;           // what decided it, for the log
};

/// Finds the default font, in this order: `quibFont` (the value of $QUIB_FONT: a font file, or "builtin"
/// for the built-in bitmap font), each of `candidates` that exists (DejaVu Sans, Liberation Sans and
/// FreeSans at their Debian locations), then the first .ttf file below `fontDir` in sorted path order.
/// With none of these the built-in bitmap font. A $QUIB_FONT naming no file is reported in `reason`
/// and the search goes on.
DefaultFontChoice FindDefaultFont(const char* quibFont, const std::vector<std::filesystem::path>& candidates,
                                  const std::filesystem::path& fontDir);

/// The Debian locations searched after $QUIB_FONT.
const std::vector<std::filesystem::path>& SystemFontCandidates();
/// The system's font directory.
std::filesystem::path SystemFontDirectory();

}  // namespace engine
