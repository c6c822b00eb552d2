/*
 * Chooses the file that text falls back to, together with a sentence saying why. The environment
 * value is judged first, then the fixed candidates, then a scan of a whole directory tree, and the
 * first success returns at once. An unusable environment value leaves a note that is put in front
 * of whichever later reason wins.
 */
#include "engine/text/default_font.h"

#include <algorithm>
#include <system_error>

namespace engine {
namespace {

bool IsFile(const std::filesystem::path& p) {
  std::error_code error;
  // The error_code overload does not throw, so a missing or unreadable path simply counts as no
  // file.
  return std::filesystem::is_regular_file(p, error);
}

}  // namespace

DefaultFontChoice FindDefaultFont(const char* quibFont, const std::vector<std::filesystem::path>& candidates,
                                  const std::filesystem::path& fontDir) {
  std::string note;
  if (quibFont != nullptr && *quibFont != '\0') {
    const std::string value = quibFont;
    if (value == "builtin") return {{}, "QUIB_FONT=builtin"};
    if (IsFile(value)) return {value, "QUIB_FONT"};
    note = "QUIB_FONT names no font file (\"" + value + "\"); ";
  }
  for (const std::filesystem::path& candidate : candidates)
    if (IsFile(candidate)) return {candidate, note + "system font"};

  std::vector<std::filesystem::path> found;
  std::error_code error;
  std::filesystem::recursive_directory_iterator it(fontDir, std::filesystem::directory_options::skip_permission_denied, error);
  // An error turns the iterator into the end iterator and stops the walk; fonts found before it
  // still count.
  for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::filesystem::path& p = it->path();
    if (p.extension() == ".ttf" && IsFile(p)) found.push_back(p);
  }
  // Directory order is unspecified, so taking the smallest path keeps the choice the same from run
  // to run.
  if (!found.empty()) return {*std::min_element(found.begin(), found.end()), note + "first font under " + fontDir.string()};
  return {{}, note + "no font file found"};
}

const std::vector<std::filesystem::path>& SystemFontCandidates() {
  static const std::vector<std::filesystem::path> candidates{
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
  };
  return candidates;
}

std::filesystem::path SystemFontDirectory() { return "/usr/share/fonts"; }

}  // namespace engine
