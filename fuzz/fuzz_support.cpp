/*
 * Gives the fuzz targets one scratch folder and one type registry per process, each made on first
 * use by a function-local static and then shared by later inputs. Files in the scratch folder
 * outlive the input that wrote them, so a target has to write its file again before each read.
 * Engines are not shared here: SetUpHeadless prepares one that the caller made.
 */
#include "fuzz/fuzz_support.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/register_all_types.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"

namespace fuzz {

namespace {

void RemoveScratch() {
  std::error_code ignored;
  std::filesystem::remove_all(Scratch(), ignored);
}

}  // namespace

void QuietLog() { engine::Log::SetStandardErrorEnabled(false); }

const std::filesystem::path& Scratch() {
  static const std::filesystem::path dir = [] {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and
    // afterwards pattern holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "quib-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();   // nowhere to write: the run cannot go on
    // The data directory of saves and preferences, for readers that reach it.
    setenv("QUIB_DATA_DIR", (std::filesystem::path(pattern) / "save").c_str(), 1);
    std::atexit(RemoveScratch);
    return std::filesystem::path(pattern);
  }();
  return dir;
}

std::filesystem::path WriteScratchFile(std::string_view relative, std::string_view bytes) {
  const std::filesystem::path file = Scratch() / relative;
  // An ofstream does not create missing folders, so they have to be there before it opens the
  // file.
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are out of its buffer
  // before the path is returned. Truncating keeps the tail of a longer earlier input out of the
  // file.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
  return file;
}

engine::TypeRegistry& GameTypes() {
  static engine::TypeRegistry* registry = [] {
    auto* made = new engine::TypeRegistry();   // lives to the end of the run, past every engine
    app::RegisterAllTypes(*made);
    engine::TypeRegistry::SetCurrent(made);
    return made;
  }();
  return *registry;
}

std::filesystem::path ShippedContent() { return QUIB_CONTENT_DIR_DEFAULT; }

void SetUpHeadless(engine::Engine& e, const std::filesystem::path& content) {
  e.App().GetState().headless = true;
  e.App().GetState().contentPath = content.string();
  e.Service<engine::ResourceCache>().SetContentRoot(content);
}

}  // namespace fuzz
