// The villager table (data/assets/villagers.json) as a data asset, then every lookup that builds its index.
#include <cstddef>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/resources/resource_cache.h"
#include "fuzz/fuzz_support.h"
#include "world/level/villager_database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz::QuietLog(), fuzz::GameTypes(), true);
  (void)ready;
  fuzz::WriteScratchFile("content/assets/villagers.json", fuzz::AsText(data, size));
  engine::Engine e;
  fuzz::SetUpHeadless(e, fuzz::Scratch() / "content");
  // The path is relative to the content root, so SetUpHeadless has to run first.
  auto table = e.Service<engine::ResourceCache>().LoadFile<game::VillagerDatabase>("assets/villagers.json");
  // A null table means the input did not load. Returning 0 ends it as an ordinary input and not as
  // a failure, and the lookups below can rely on a table.
  if (!table) return 0;
  game::VillagerDatabase& villagers = *table;
  villagers.GetVillagerData("blacksmith");
  villagers.GetLevelData("");
  villagers.GetAllVillagerData();
  return 0;
}
