#pragma once

#include <vector>

#include "core/doodads/doodad.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/ref.h"
#include "objects/spawners/kept_parameters.h"

namespace engine {
class FieldSink;
}

namespace game {

class INpc;

/// Keeps one enemy alive at its position: whenever its enemy is gone it waits `m_respawnTime` of game time
/// and makes a new one, for ever or up to a limit. Only the first enemy since the spawner was enabled
/// drops loot. Enemies are never pooled; they are its children and end with its room.
class SpawnerDoodad final : public Doodad {
public:
  void Fields(engine::FieldSink& f);
  /// The NpcTemplateParameter, then the enemy template's own types when the placement names one.
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  void OnEnable() override;
  /// Base; keeps the components. Without an enemy template it logs, disables itself and destroys its
  /// object; otherwise the first enemy comes on the first frame.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void DoUpdate() override;
  void Spawn();

  bool shouldSpawn() const { return m_infiniteSpawns || m_quantitySpawned < m_totalQuantityToSpawn; }
  INpc* spawnedNpc() const;
  int quantitySpawned() const { return m_quantitySpawned; }

  float m_respawnTime = 3.0f;   // seconds of game time

private:
  engine::AssetRef<engine::TemplateAsset> m_npcTemplate;
  engine::Ref<Doodad> m_spawnedNpc;
  int m_quantitySpawned = 0;
  int m_totalQuantityToSpawn = 0;
  bool m_infiniteSpawns = false;
  float m_elapsedTime = 0.0f;
  KeptParameters m_rawDoodadParameters;
  bool m_init = false;
  bool m_firstSpawn = false;
};

}  // namespace game
