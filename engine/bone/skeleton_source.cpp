/*
 * Reads the text of a skeleton file below the content folder, returning nullopt after logging when
 * the path is refused or the file cannot be opened. Empty and absolute paths and those with a ".."
 * part are refused before any file is opened.
 */
#include "engine/bone/skeleton_source.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"

namespace engine::bone {

std::optional<std::string> ReadSkeletonText(std::string_view path) {
  const std::filesystem::path relative(path);
  bool refused = relative.empty() || relative.is_absolute();
  for (const auto& part : relative) refused = refused || part == "..";
  if (refused) {
    Log::Error(std::string(path) + ": a skeleton path must be relative to the content folder; refused");
    return std::nullopt;
  }
  std::string root;
  if (Engine::CurrentOrNull() != nullptr) root = Application::contentPath();
  // The application's content path comes first, but only when an engine exists; the environment
  // variable and then "data" serve when it is empty.
  if (root.empty()) {
    const char* env = std::getenv("QUIB_CONTENT_DIR");
    root = env != nullptr ? env : "data";
  }
  const std::filesystem::path full = std::filesystem::path(root) / relative;
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    Log::Error(std::string(path) + ": cannot read the skeleton file " + full.string() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string content = text.str();
  if (content.starts_with("\xEF\xBB\xBF")) content.erase(0, 3);
  return content;
}

}  // namespace engine::bone
