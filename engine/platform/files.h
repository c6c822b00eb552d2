#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

/// Files in the persistent data directory (save slots, the web cache, the achievements store).
/// Every path is relative to the data directory; an absolute path or a ".." component is refused,
/// so no stored name can reach outside it. Writes are atomic (a temporary file in the same folder,
/// flushed, fsynced and renamed over the target), so a crash or a full disk mid-write leaves the old
/// file whole. Each call returns success or failure and logs one error with the path and the
/// system's reason; nothing throws.
class Files {
public:
  /// The absolute path of a data-directory file, or nothing (logged) when the path is refused or
  /// the data directory cannot be made. The directory is created with mode 0700 when missing.
  static std::optional<std::filesystem::path> FullPath(std::string_view relative);

  static bool Exists(std::string_view relative);
  /// UTF-8 text; a leading byte-order mark is skipped.
  static std::optional<std::string> ReadAllText(std::string_view relative);
  static std::optional<std::vector<std::uint8_t>> ReadAllBytes(std::string_view relative);
  /// Writes atomically; no byte-order mark is written. Missing parent folders are created.
  static bool WriteAllText(std::string_view relative, std::string_view text);
  static bool WriteAllBytes(std::string_view relative, std::span<const std::uint8_t> bytes);
  /// A missing file is not an error.
  static bool Delete(std::string_view relative);
  /// Copies through a temporary file, so dst is replaced whole or not at all.
  static bool Copy(std::string_view source, std::string_view destination);
  static bool CreateDirectories(std::string_view relative);
};

}  // namespace engine::platform
