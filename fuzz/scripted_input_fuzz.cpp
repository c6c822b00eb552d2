// Scripted input files (quib --input): held keys, buttons, axes and touches per frame range, then each
// frame's held set as a replay asks for it.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/core/input/scripted_input.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::ScriptedInputReport report;
  const std::optional<engine::ScriptedInput> script =
      engine::ScriptedInput::Parse(fuzz::AsText(data, size), "input.json", report);
  if (!script) return 0;
  for (int frame = 0; frame <= 64; ++frame) {
    engine::HeldInput held;
    script->HeldAt(frame, held);
    script->FrameDelta(frame);
  }
  return 0;
}
