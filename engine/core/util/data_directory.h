#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

/// Where the game keeps what it writes (preferences, save slots), and whether it can be used.
struct DataDirectory {
  std::filesystem::path path;  // empty when no rule gave a folder (no HOME at all)
  bool usable = false;         // the folder exists (or was created) and is a directory
};

/// The data directory rule: `commandLineValue` (the runner's --data-dir) when not empty, else
/// $QUIB_DATA_DIR, else $XDG_DATA_HOME/quib (an absolute path only, as the XDG rules say), else
/// ~/.local/share/quib. The folder is created when missing; when that fails an error is logged and the
/// result is not usable, so callers keep their data in memory.
DataDirectory ResolveDataDirectory(std::string_view commandLineValue = {});

}  // namespace engine
