// The input action mapping (data/settings/input_actions.json).
#include <cstddef>
#include <cstdint>

#include "engine/device/input_map.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The comma expression runs QuietLog on the first input alone, because a function-local static
  // is initialised just once.
  static const bool ready = (fuzz::QuietLog(), true);
  (void)ready;
  engine::InputMap::Parse(fuzz::AsText(data, size), "data/settings/input_actions.json");
  return 0;
}
