// The level table (data/assets/levels.json) as a data asset, then every lookup that builds its index.
#include <cstddef>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/resources/resource_cache.h"
#include "fuzz/fuzz_support.h"
#include "world/level/level_database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz::QuietLog(), fuzz::GameTypes(), true);
  (void)ready;
  fuzz::WriteScratchFile("content/assets/levels.json", fuzz::AsText(data, size));
  // A new engine per input brings an empty resource cache. With a shared one, the unchanging path
  // could return the table of an earlier input.
  engine::Engine e;
  fuzz::SetUpHeadless(e, fuzz::Scratch() / "content");
  auto table = e.Service<engine::ResourceCache>().LoadFile<game::LevelDatabase>("assets/levels.json");
  if (!table) return 0;
  game::LevelDatabase& levels = *table;
  levels.GetLevelData("Forest 1-1");
  levels.GetLevelData(game::WorldType::forest, 1);
  levels.GetAllLevelData();
  // Sorting comes between lookups, so the last one runs on the reordered table after earlier calls
  // have used it as loaded.
  levels.Sort();
  levels.GetLevelData("");
  return 0;
}
