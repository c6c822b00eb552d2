// The build list (data/build.json): the scenes the game can load, by index.
#include <cstddef>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/scene/scene_manager.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz::QuietLog(), true);
  (void)ready;
  const std::filesystem::path file = fuzz::WriteScratchFile("content/build.json", fuzz::AsText(data, size));
  engine::Engine e;
  e.Scenes().LoadBuildList(file);
  e.Scenes().BuildIndexOf("title");
  return 0;
}
