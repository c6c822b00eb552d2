#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace engine {

/// Replaces the file at `path` with `bytes` so that a crash or a failed write never leaves it half written:
/// the bytes go to a temporary file in the same folder, which is flushed, synced to disk and renamed over
/// the old file. On failure the old file is left whole, the temporary file is removed, an error naming the
/// path and the reason is logged, and the result is false. Every file the game writes goes through here.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size);

}  // namespace engine
