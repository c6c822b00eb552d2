// Render settings (data/settings/render.json), read when the render world starts.
#include <cstddef>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/render/render_world.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz::QuietLog(), true);
  (void)ready;
  fuzz::WriteScratchFile("content/settings/render.json", fuzz::AsText(data, size));
  engine::Engine e;
  fuzz::SetUpHeadless(e, fuzz::Scratch() / "content");
  // Asking for the service starts the render world, which reads its settings at that point, so the
  // file and the content root must already be in place.
  e.Service<engine::RenderWorld>().SortingLayerIndex("Default");
  return 0;
}
