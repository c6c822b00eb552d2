// Scene files (data/scenes/*.json) through the scene reader, with every type the game registers and the
// shipped templates and resources in reach of nested instances and asset fields.
#include <cstddef>
#include <cstdint>

#include "engine/core/data/scene_file_reader.h"
#include "engine/core/engine.h"
#include "engine/core/scene/scene_manager.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz::QuietLog(), fuzz::GameTypes(), true);
  (void)ready;
  const std::filesystem::path file = fuzz::WriteScratchFile("scenes/fuzz.json", fuzz::AsText(data, size));
  engine::Engine e;
  fuzz::SetUpHeadless(e, fuzz::ShippedContent());
  engine::Scene& scene = e.Scenes().NewScene("fuzz", -1);
  engine::ReadSceneFile(e, scene, file, "data/scenes/fuzz.json");
  return 0;
}
