// Template files (data/templates/**/*.json) loaded through the resource cache into a prototype, with
// every type the game registers.
#include <cstddef>
#include <cstdint>

#include "engine/core/data/template_asset.h"
#include "engine/core/engine.h"
#include "engine/core/resources/resource_cache.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz::QuietLog(), fuzz::GameTypes(), true);
  (void)ready;
  fuzz::WriteScratchFile("content/templates/fuzz.json", fuzz::AsText(data, size));
  engine::Engine e;
  fuzz::SetUpHeadless(e, fuzz::Scratch() / "content");
  e.Service<engine::ResourceCache>().LoadFile<engine::TemplateAsset>("templates/fuzz.json");
  return 0;
}
