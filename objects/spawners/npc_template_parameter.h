#pragma once

#include "core/doodads/doodad_parameters.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The enemy a spawner keeps alive, and how many it may make. The template's root carries the enemy.
class NpcTemplateParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);

  const engine::TemplateAsset* npcTemplate() const { return m_npcTemplate.Get(); }
  bool infiniteSpawns() const { return m_infiniteSpawns; }
  int spawnQuantity() const { return m_elseSpawnQuantity; }

  engine::AssetRef<engine::TemplateAsset> m_npcTemplate;
  bool m_infiniteSpawns = true;
  int m_elseSpawnQuantity = 99;   // the limit when not unlimited
};

/// Whether an enemy made here evolves the hero when beaten; kept for the level data, read by nothing.
class NpcEvolvesQuibParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  bool evolvesQuib() const { return m_evolvesQuib; }
  bool m_evolvesQuib = false;
};

}  // namespace game
