/*
 * Serves file access by paths relative to one data directory. Each public operation first sends
 * its path through Resolve, which refuses empty, absolute and '..' paths and joins the rest to
 * DataRoot; the full path then goes to ReadFull, WriteFull or std::filesystem. Reads load the
 * whole file into memory, and writes make missing parent folders before the core's atomic write.
 * Failures come back as false or an empty optional.
 */
#include "engine/platform/files.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>
#include <system_error>

#include <sys/stat.h>

#include "engine/core/log/log.h"
#include "engine/core/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/util/atomic_file.h"
#include "engine/core/util/data_directory.h"

namespace engine::platform {
namespace {

namespace fs = std::filesystem;

std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

// The data directory: the runner's choice when an Engine runs, else the core's rule. A folder that is
// missing is made with mode 0700: it holds the player's saves.
std::optional<fs::path> DataRoot() {
  std::string chosen;
  if (Engine::CurrentOrNull() != nullptr) chosen = Application::dataPath();
  // An engine that names no directory falls through to the core's rule, as when no engine runs.
  if (!chosen.empty()) {
    const fs::path root(chosen);
    std::error_code ec;
    if (fs::is_directory(root, ec)) return root;
    // The parents are made separately because only the last folder gets mode 0700. Their error is
    // not examined here: if a parent is still missing, mkdir fails and its reason is logged.
    fs::create_directories(root.parent_path(), ec);
    // EEXIST counts as success, since the folder may appear between the test above and this call.
    if (::mkdir(root.c_str(), 0700) != 0 && errno != EEXIST) {
      Log::Error("Files: cannot create the data directory " + Quote(root) + ": " + std::strerror(errno));
      return std::nullopt;
    }
    return root;
  }
  const DataDirectory resolved = ResolveDataDirectory();
  if (!resolved.usable) return std::nullopt;  // the rule logged why
  return resolved.path;
}

// The checks on the path text come before DataRoot, so a refused path does not create the data
// directory as a side effect.
std::optional<fs::path> Resolve(std::string_view relative, const char* operation) {
  const fs::path path(relative);
  if (relative.empty()) {
    Log::Error(std::string("Files: ") + operation + ": an empty path was refused");
    return std::nullopt;
  }
  // Joining an absolute path would replace the root instead of extending it: root / "/tmp/x" is
  // "/tmp/x".
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
    Log::Error(std::string("Files: ") + operation + ": the absolute path " + Quote(path) +
               " was refused; paths are relative to the data directory");
    return std::nullopt;
  }
  // Parts are compared whole, so "a/../b" is refused although it would stay inside, while "a..b"
  // passes.
  for (const fs::path& part : path) {
    if (part == "..") {
      Log::Error(std::string("Files: ") + operation + ": the path " + Quote(path) +
                 " was refused: '..' may not leave the data directory");
      return std::nullopt;
    }
  }
  std::optional<fs::path> root = DataRoot();
  if (!root) return std::nullopt;
  return *root / path;
}

bool EnsureParent(const fs::path& full, const char* operation) {
  std::error_code ec;
  const fs::path parent = full.parent_path();
  // A failed lookup reads as false, so create_directories gets its try and its error is the one
  // logged.
  if (parent.empty() || fs::is_directory(parent, ec)) return true;
  fs::create_directories(parent, ec);
  if (ec) {
    Log::Error(std::string("Files: ") + operation + ": cannot create the folder " + Quote(parent) + ": " + ec.message());
    return false;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> ReadFull(const fs::path& full, const char* operation) {
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    Log::Error(std::string("Files: ") + operation + ": cannot open " + Quote(full) + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  bool failed = false;
  // A read that fails (a folder, an I/O error) throws from the file buffer instead of marking the stream.
  try {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    failed = true;
  }
  if (failed || in.bad()) {
    Log::Error(std::string("Files: ") + operation + ": cannot read " + Quote(full) + ": " + std::strerror(errno));
    return std::nullopt;
  }
  // An empty file gives an empty vector, distinct from the empty optional of a failed read.
  return bytes;
}

bool WriteFull(const fs::path& full, std::span<const std::uint8_t> bytes, const char* operation) {
  if (!EnsureParent(full, operation)) return false;
  // The core's atomic write logs its own error with the path and the reason.
  return WriteFileAtomically(full, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

// The file itself need not exist, though a missing data directory may be created on the way.
std::optional<fs::path> Files::FullPath(std::string_view relative) { return Resolve(relative, "FullPath"); }

// A refused path and a failed lookup both answer false, the same as a missing file.
bool Files::Exists(std::string_view relative) {
  const std::optional<fs::path> full = Resolve(relative, "Exists");
  std::error_code ec;
  return full && fs::exists(*full, ec);
}

std::optional<std::string> Files::ReadAllText(std::string_view relative) {
  const std::optional<fs::path> full = Resolve(relative, "ReadAllText");
  if (!full) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> bytes = ReadFull(*full, "ReadAllText");
  if (!bytes) return std::nullopt;
  std::size_t start = 0;
  // Skips a UTF-8 byte order mark so that parsers do not meet it as text: EF BB BF 7B gives "{".
  // ReadAllBytes keeps it.
  if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF) start = 3;
  return std::string(bytes->begin() + static_cast<std::ptrdiff_t>(start), bytes->end());
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(std::string_view relative) {
  const std::optional<fs::path> full = Resolve(relative, "ReadAllBytes");
  if (!full) return std::nullopt;
  return ReadFull(*full, "ReadAllBytes");
}

bool Files::WriteAllText(std::string_view relative, std::string_view text) {
  const std::optional<fs::path> full = Resolve(relative, "WriteAllText");
  return full && WriteFull(*full, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                           "WriteAllText");
}

bool Files::WriteAllBytes(std::string_view relative, std::span<const std::uint8_t> bytes) {
  const std::optional<fs::path> full = Resolve(relative, "WriteAllBytes");
  return full && WriteFull(*full, bytes, "WriteAllBytes");
}

bool Files::Delete(std::string_view relative) {
  const std::optional<fs::path> full = Resolve(relative, "Delete");
  if (!full) return false;
  std::error_code ec;
  // Removing a file that is not there sets no error, so Delete answers true for it as well.
  fs::remove(*full, ec);
  if (ec) {
    Log::Error("Files: Delete: cannot delete " + Quote(*full) + ": " + ec.message());
    return false;
  }
  return true;
}

// Both paths are resolved before anything is read, so a refused destination costs no read. Only
// the contents are carried over, not permissions or times.
bool Files::Copy(std::string_view source, std::string_view destination) {
  const std::optional<fs::path> from = Resolve(source, "Copy");
  const std::optional<fs::path> to = Resolve(destination, "Copy");
  if (!from || !to) return false;
  std::optional<std::vector<std::uint8_t>> bytes = ReadFull(*from, "Copy");
  return bytes && WriteFull(*to, *bytes, "Copy");
}

bool Files::CreateDirectories(std::string_view relative) {
  const std::optional<fs::path> full = Resolve(relative, "CreateDirectories");
  if (!full) return false;
  std::error_code ec;
  // A folder that already exists is not an error, so the call may be repeated.
  fs::create_directories(*full, ec);
  if (ec) {
    Log::Error("Files: CreateDirectories: cannot create " + Quote(*full) + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace engine::platform
