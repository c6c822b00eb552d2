// Project settings (data/project.json): layers, collision pairs, tags, time and physics settings.
#include <cstddef>
#include <cstdint>

#include "engine/core/settings/project_settings.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz::QuietLog(), true);
  (void)ready;
  engine::ProjectSettings settings;
  settings.LoadFromText(fuzz::AsText(data, size), "data/project.json");
  return 0;
}
