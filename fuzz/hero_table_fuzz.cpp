// The hero's level table (data/resources/tables/quib_levels.json) as the hero's stats read it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/resources/text_asset.h"
#include "engine/core/scene/scene_object.h"
#include "fuzz/fuzz_support.h"
#include "hero/quib_stats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz::QuietLog(), fuzz::GameTypes(), true);
  (void)ready;
  engine::Engine e;
  fuzz::SetUpHeadless(e, fuzz::Scratch() / "content");
  auto text = std::make_shared<engine::TextAsset>(std::string(fuzz::AsText(data, size)));
  text->SetPath("resources/tables/quib_levels.json");
  // Asleep: the table is read on first use, with no save slot or host needed.
  engine::SceneObject& hero = e.CreateObjectAsleep("Quib");
  game::QuibStats& stats = hero.AddComponent<game::QuibStats>();
  stats.m_quibLevelsJson = engine::AssetRef<engine::TextAsset>(text);
  stats.levelData();
  return 0;
}
