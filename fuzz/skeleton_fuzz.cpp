// Skeleton files (data/resources/Skeletons/*.json): bones, slots, attachments and clips.
#include <cstddef>
#include <cstdint>

#include "engine/bone/skeleton_data.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz::QuietLog(), true);
  (void)ready;
  // The parser takes the text straight from memory, so this target needs neither a scratch file
  // nor an engine.
  engine::bone::ParseSkeleton(fuzz::AsText(data, size), "resources/Skeletons/fuzz.json");
  return 0;
}
