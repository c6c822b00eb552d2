#pragma once

// What every fuzz target shares: a quiet log, a scratch content folder of the process's own, and the
// whole game's types registered once.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace fuzz {

/// The input as text, byte for byte.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Keeps the engine's log off standard error for the rest of the run: the readers log every problem of
/// every input, and writing those lines would be most of the time spent.
void QuietLog();

/// An empty folder of this process's own under the temporary directory, made on first use and removed at
/// exit. Content folders and data directories of the targets go here, never into data/.
const std::filesystem::path& Scratch();

/// Writes the input to Scratch()/`relative` (folders made as needed); the file's full path.
std::filesystem::path WriteScratchFile(std::string_view relative, std::string_view bytes);

/// Every library's types in one registry, built on the first call and made the current registry, so
/// scene, template and data asset files can name anything the game ships.
engine::TypeRegistry& GameTypes();

/// The shipped data folder (read only): scene files reach the templates and resources it holds.
std::filesystem::path ShippedContent();

/// A headless engine reading content from `content`; its resource cache starts empty.
void SetUpHeadless(engine::Engine& engine, const std::filesystem::path& content);

}  // namespace fuzz
