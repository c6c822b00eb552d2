// State-machine graph files (data/graphs/*.json), with every action type the game registers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/fsm/graph.h"
#include "engine/fsm/graph_loader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz::QuietLog(), fuzz::GameTypes(), true);
  (void)ready;
  // A sub-machine reference finds no graph, as for a name with no file.
  const engine::fsm::SubMachineResolver none = [](const std::string&, std::string& why) -> const engine::fsm::Graph* {
    why = "no graph file";
    return nullptr;
  };
  engine::fsm::ParseGraph("fuzz", "data/graphs/fuzz.json", fuzz::AsText(data, size), fuzz::GameTypes(), none);
  return 0;
}
